// finds: every item of the finding panels' tool panels, in the real main window with every folder installed, on the
// sample of 250,000 properties: from the click to the list in front painted (the grid's first screen of rows), less
// the time a person spends in the item's prompts. Each prompt is answered, by its caption or by its window's
// objectName, with a value that the sample holds, so that the finds find rows; an item added later is measured as
// it comes. The slowest item is held to 400 ms, the address, listing-number and surname finds to 50 ms.
#include "contacts_diary/install.h"
#include "documents/install.h"
#include "figures.h"
#include "foundation/agency.h"
#include "foundation/dataroot.h"
#include "foundation/dialogs/choice_dialog.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/install.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/properties.h"
#include "navigation/install.h"
#include "navigation/panels/panel_table.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/navigation_bar.h"
#include "platform/ui/prompts.h"
#include "platform/ui/tool_panel.h"
#include "sample/sample_agency.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace q::bench {

namespace {

constexpr int Runs = 3; // timed, after one that warms the file cache
constexpr double SlowestLimit = 400;
constexpr double KeyLimit = 50;

// The items whose finds a person expects at once: an address, a listing number, a surname.
bool isKeyFind(const QString& item)
{
    return item == u"Address" || item == u"Listing number" || item == u"Surname" || item == u"Owners name";
}

double msSince(const QElapsedTimer& t)
{
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// What the sample holds, for the answers.
struct SampleValues {
    QHash<QString, QString> inputs; // by the input box's caption
    QHash<QString, QStringList> choices; // by the choice list's label
    QString propertyPlan; // a plan of properties with an address, and one of the buyers and contacts
    QString peoplePlan;
};

QString text(db::Database& db, const QString& sql)
{
    return db.scalar(sql).toText();
}

// The most common value of a text column, or its first item when it holds a comma list.
QString mostCommon(db::Database& db, const QString& table, const QString& field)
{
    const QString value = text(db,
        QStringLiteral("SELECT %2 FROM %1 WHERE %2 IS NOT NULL GROUP BY %2 ORDER BY COUNT(*) DESC LIMIT 1")
            .arg(table, field));
    return value.section(u',', 0, 0).trimmed();
}

SampleValues sampleValues(db::Database& db)
{
    SampleValues v;
    const QString street = text(db,
        QStringLiteral("SELECT STREET FROM property WHERE STREET IS NOT NULL LIMIT 1 "
                       "OFFSET 1000"));
    v.inputs.insert(QStringLiteral("Street name"), street.left(4));
    const QString number = trimBlanks(
        db.scalar(QStringLiteral("SELECT NUMBER FROM property WHERE STREET = ? AND UNIT IS NULL AND NUMBER IS NOT "
                                 "NULL LIMIT 1"),
              {street})
            .toText());
    v.inputs.insert(QStringLiteral("Address"), number + u' ' + street);
    const QString buyer = text(db,
        QStringLiteral("SELECT N.\"NAME 1\" FROM name N, buyer B WHERE N.NAMEID = B.NAMEID AND N.\"NAME 1\" LIKE "
                       "'%,%' LIMIT 1 OFFSET 100"));
    v.inputs.insert(QStringLiteral("Surname"), buyer.section(u',', 0, 0));
    v.inputs.insert(QStringLiteral("Listing number"),
        text(db, QStringLiteral("SELECT LISTNO FROM admin WHERE LISTNO IS NOT NULL LIMIT 1 OFFSET 100")));
    v.inputs.insert(QStringLiteral("Phone number"),
        text(db,
            QStringLiteral("SELECT SUBSTR(N.HOME, -6) FROM name N, buyer B WHERE N.NAMEID = B.NAMEID AND "
                           "N.HOME IS NOT NULL LIMIT 1 OFFSET 100")));
    v.inputs.insert(QStringLiteral("Email address"),
        text(db,
            QStringLiteral("SELECT SUBSTR(N.EMAIL, 1, 3) FROM name N, buyer B WHERE N.NAMEID = B.NAMEID AND "
                           "N.EMAIL IS NOT NULL LIMIT 1 OFFSET 100")));
    v.inputs.insert(QStringLiteral("Lot number"),
        text(db, QStringLiteral("SELECT LOT0 FROM title WHERE LOT0 IS NOT NULL LIMIT 1")));
    v.inputs.insert(QStringLiteral("Strata plan, Diagram or Plan Number"),
        text(db, QStringLiteral("SELECT PDS FROM title WHERE PDS IS NOT NULL LIMIT 1")));
    v.inputs.insert(QStringLiteral("Title details"),
        text(db,
            QStringLiteral("SELECT VOL || ' ' || FOLIO FROM title WHERE VOL IS NOT NULL AND FOLIO IS NOT NULL "
                           "LIMIT 1")));
    v.choices.insert(QStringLiteral("Suburb(s)"),
        {mostCommon(db, QStringLiteral("property"), QStringLiteral("SUBURB")),
            mostCommon(db, QStringLiteral("buyer"), QStringLiteral("SUBURB0"))});
    v.choices.insert(
        QStringLiteral("Category(s)"), {mostCommon(db, QStringLiteral("activity"), QStringLiteral("SOURCE"))});
    v.choices.insert(QStringLiteral("Style(s)"), {mostCommon(db, QStringLiteral("buyer"), QStringLiteral("STYLE"))});
    // Not the type of most properties, which lists nearly all of them.
    v.choices.insert(QStringLiteral("Property type(s)"),
        {text(db,
            QStringLiteral("SELECT PROPTYPE FROM property WHERE PROPTYPE IS NOT NULL GROUP BY 1 ORDER BY "
                           "COUNT(*) LIMIT 1"))});
    v.choices.insert(QStringLiteral("Land use"), {mostCommon(db, QStringLiteral("buyer"), QStringLiteral("PROPUSE"))});
    v.propertyPlan = text(db,
        QStringLiteral("SELECT C.\"CYCLE DESCRIPTION\" FROM activity C, property P WHERE P.ID = C.ID AND P.SUBURB IS "
                       "NOT NULL AND C.\"CYCLE DESCRIPTION\" IS NOT NULL GROUP BY 1 ORDER BY COUNT(*) LIMIT 1"));
    v.peoplePlan = text(db,
        QStringLiteral("SELECT C.\"CYCLE DESCRIPTION\" FROM activity C, name N, buyer B WHERE N.ID = C.ID AND "
                       "B.NAMEID = N.NAMEID AND C.\"CYCLE DESCRIPTION\" IS NOT NULL GROUP BY 1 ORDER BY COUNT(*) "
                       "LIMIT 1"));
    return v;
}

// The prompts of the run: each input box by its caption, each window by its objectName; what has no answer is
// cancelled and named. The time spent in them is a person's, and is kept apart.
class BenchPrompts : public ui::Prompts {
public:
    explicit BenchPrompts(SampleValues values) : v_(std::move(values))
    {
        windows_.insert(QStringLiteral("TChoiceDlg"), [this](QDialog* d) { choose(d); });
        windows_.insert(QStringLiteral("TClienttypeDlg"), [this](QDialog* d) {
            d->findChild<QComboBox*>(QStringLiteral("ComboBox1"))
                ->setEditText(peoplePanel_ ? v_.peoplePlan : v_.propertyPlan);
            press(d, "OK");
        });
        windows_.insert(QStringLiteral("TSelectPlanDlg"), windows_.value(QStringLiteral("TClienttypeDlg")));
        // A month, as a person asks for one: the last month, and the coming one for dates ahead.
        windows_.insert(QStringLiteral("perioddlg"), [](QDialog* d) {
            const QDate today = QDate::currentDate();
            const QString memo = d->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
            const bool ahead = memo.contains(QStringLiteral("to be contacted"), Qt::CaseInsensitive);
            d->findChild<QDateEdit*>(QStringLiteral("StartDate"))->setDate(ahead ? today : today.addMonths(-1));
            d->findChild<QDateEdit*>(QStringLiteral("EndDate"))->setDate(ahead ? today.addMonths(1) : today);
            press(d, "OKBtn");
        });
        windows_.insert(QStringLiteral("TSearchparDlg"), [](QDialog* d) {
            d->findChild<QDoubleSpinBox*>(QStringLiteral("lowlimit"))->setValue(300000);
            d->findChild<QDoubleSpinBox*>(QStringLiteral("uplimit"))->setValue(600000);
            press(d, "OKBtn");
        });
        ui::setPrompts(this);
    }
    ~BenchPrompts() override { ui::setPrompts(nullptr); }

    // Starts an item: its prompts' time and notes from zero. The plan asked for is one of people on the Buyers
    // and Contacts panels.
    void begin(int panel)
    {
        personMs = 0;
        notes.clear();
        peoplePanel_ = panel == mainwindow::panel::Buyers || panel == mainwindow::panel::Contacts;
    }
    double personMs = 0;
    QStringList notes; // messages shown and prompts that had no answer

    ui::Answer message(
        QWidget*, const QString& text, ui::Icon, ui::Answers buttons, ui::Answer, const QString&) override
    {
        notes.append(text);
        for (ui::Answer a : {ui::Answer::Ok, ui::Answer::Yes, ui::Answer::No, ui::Answer::Cancel})
            if (buttons.testFlag(a))
                return a;
        return ui::Answer::Ok;
    }
    std::optional<QString> inputText(QWidget*, const QString& title, const QString&, const QString&) override
    {
        if (const auto it = v_.inputs.constFind(title); it != v_.inputs.constEnd())
            return *it;
        notes.append(QStringLiteral("no answer for the input box \"%1\"").arg(title));
        return std::nullopt;
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString folderName(QWidget*, const QString&, const QString&) override { return {}; }
    bool openDocument(const QString&) override { return false; }
    bool startProgram(const QString&, const QStringList&, const QString&) override { return false; }

    int exec(QDialog* dialog) override
    {
        QElapsedTimer t;
        t.start();
        dialog->setResult(QDialog::Rejected);
        dialog->show();
        QApplication::processEvents();
        if (const auto handler = windows_.value(dialog->objectName()))
            handler(dialog);
        else
            notes.append(QStringLiteral("no answer for the window %1").arg(dialog->objectName()));
        QApplication::processEvents();
        dialog->hide();
        personMs += msSince(t);
        return dialog->result();
    }

private:
    static void press(QDialog* d, const char* button)
    {
        if (auto* b = d->findChild<QPushButton*>(QString::fromLatin1(button)))
            b->click();
    }
    // The entries of the list that the sample holds most, else its first.
    void choose(QDialog* d)
    {
        auto* dlg = static_cast<foundation::TChoiceDlg*>(d);
        dlg->choices()->showPopup();
        const QStringList entries = dlg->entries();
        int ticked = 0;
        for (const QString& wanted : v_.choices.value(dlg->label()))
            for (const QString& e : entries)
                if (!wanted.isEmpty() && equalsNoCase(e, wanted) && !dlg->ticked().contains(e)) {
                    dlg->toggle(e);
                    ++ticked;
                }
        if (ticked == 0 && !entries.isEmpty())
            dlg->toggle(entries.first());
        dlg->choices()->hidePopup();
        press(d, "BitBtn1");
    }

    SampleValues v_;
    QHash<QString, std::function<void(QDialog*)>> windows_;
    bool peoplePanel_ = false;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Item {
    int panel, section, item;
    QString name; // "Properties/Street"
    QString caption;
};

// The statement of the list in front and how SQLite runs it, for an item that missed its limit.
void explain(db::Database& db, const db::Select& statement)
{
    const QString sql = statement.sql();
    std::fprintf(stderr, "    %s\n", sql.toUtf8().constData());
    db::Statement st = db.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    const QHash<QString, Value> values = statement.bindings();
    for (int p = 1; p <= st.parameterCount(); ++p)
        st.bind(p, values.value(st.parameterName(p).toUpper()));
    while (st.step())
        std::fprintf(stderr, "      %s\n", st.value(3).toText().toUtf8().constData());
}

// The figure's name: the captions, blanks as underscores, so that the line keeps its four fields.
QString figureName(const QString& name)
{
    return QStringLiteral("finds:") + QString(name).replace(u' ', u'_');
}

} // namespace

QList<Figure> runFinds()
{
    const QString dir = largeSample();
    foundation::Session& s = foundation::session();
    s.ProgramDir = dir;
    s.LocalDataDir = dir + QStringLiteral("/Local Data");
    s.NetDrive = sample::sampleDataRoot(dir);
    s.ImagesDir = s.NetDrive + QStringLiteral("/images");
    s.data = foundation::openShared(foundation::DataRoot(s.NetDrive));
    s.local = foundation::openLocal(s.LocalDataDir);
    // The pick lists that every start of the program adds to a data root that lacks them.
    foundation::addShippedFiles(foundation::DataRoot(s.NetDrive), QStringLiteral(QUANDREL_SOURCE_DIR));
    QList<Figure> out;
    {
        BenchPrompts prompts(sampleValues(*s.data));
        mainwindow::Tproperties w(s, nullptr, nullptr);
        if (!w.Formcreate({}))
            throw Error(QStringLiteral("The main window did not open."));
        mainwindow::install(w);
        documents::install(w);
        contacts_diary::install(w);
        navigation::install(w);
        w.resize(1366, 768);
        w.show();
        QApplication::processEvents();

        namespace p = mainwindow::panel;
        const int panels[]
            = {p::Properties, p::Owners, p::HotProperty, p::Listings, p::Appraisals, p::Sales, p::Buyers, p::Contacts};
        QList<Item> items;
        for (int panel : panels) {
            w.navigationBar()->setActivePanel(panel);
            const ui::ToolPanel* tools = w.toolPanel(panel);
            for (int section = 0; tools && section < tools->sectionCount(); ++section)
                for (int item = 0; item < tools->itemCount(section); ++item)
                    if (navigation::runsItem(w, panel, section, item) && tools->isItemVisible(section, item))
                        items.append({panel, section, item,
                            w.navigationBar()->panelCaption(panel) + u'/' + tools->itemCaption(section, item),
                            tools->itemCaption(section, item)});
        }

        // QUANDREL_BENCH_ONLY names the items to measure alone ("Buyers/Surname,Properties/Street"), to profile them.
        const QStringList only = qEnvironmentVariable("QUANDREL_BENCH_ONLY").split(u',', Qt::SkipEmptyParts);
        Figure slowest {QStringLiteral("finds-slowest"), 0, QStringLiteral("ms"), SlowestLimit};
        for (const Item& it : items) {
            if (!only.isEmpty() && !only.contains(it.name))
                continue;
            std::vector<double> times;
            QStringList notes;
            QString count;
            db::Select shown;
            for (int run = 0; run <= Runs; ++run) {
                // Each click starts from the panel as a person finds it.
                w.navigationBar()->setActivePanel(it.panel);
                QApplication::processEvents();
                prompts.begin(it.panel);
                QElapsedTimer t;
                t.start();
                try {
                    w.commands().runPanelItem(navigation::panelHandler(it.panel), it.section, it.item);
                } catch (const std::exception& e) {
                    prompts.notes.append(QStringLiteral("failed: ") + messageOf(e));
                }
                QApplication::processEvents();
                const QImage screen = w.centrePanel(w.frontPanel())->grab().toImage();
                const double ms = msSince(t) - prompts.personMs;
                if (screen.isNull())
                    throw Error(QStringLiteral("%1 showed nothing.").arg(it.name));
                if (run > 0)
                    times.push_back(ms);
                notes = prompts.notes;
                count = w.lists().countText();
                shown = w.lists().query(w.lists().kind()).statement();
            }
            const double ms = median(times);
            std::fprintf(stderr, "%-50s %7.1f ms  %-12s %s\n", it.name.toUtf8().constData(), ms,
                count.toUtf8().constData(), notes.join(QStringLiteral("; ")).toUtf8().constData());
            Figure f {figureName(it.name), ms, QStringLiteral("ms"),
                isKeyFind(it.caption) ? std::optional<double>(KeyLimit) : std::nullopt};
            if (ms > f.limit.value_or(SlowestLimit) || qEnvironmentVariableIsSet("QUANDREL_BENCH_PLANS"))
                explain(*s.data, shown);
            out.append(f);
            if (ms > slowest.value) {
                slowest.value = ms;
                slowest.name = QStringLiteral("finds-slowest:") + figureName(it.name).mid(6);
            }
        }
        for (const Figure& f : out)
            print(f);
        print(slowest);
        out.append(slowest);
        w.hide();
    }
    s.local.reset();
    s.data.reset();
    return out;
}

} // namespace q::bench
