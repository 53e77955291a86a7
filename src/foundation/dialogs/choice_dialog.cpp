#include "foundation/dialogs/choice_dialog.h"

#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/textfile.h"
#include "platform/ui/application.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace q::foundation {

namespace {

// The property types of "Style(s)" and the style list of each.
struct PropertyType {
    const char* caption;
    const char* pickList;
};
constexpr PropertyType propertyTypes[] = {{"Business", "busstyle.txt"}, {"Commercial/Industrial", "comstyle.txt"},
    {"Life style/Hobby farm", "style.txt"}, {"Rural", "ruralstyle.txt"}, {"Residential", "style.txt"}};

bool entryOrder(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

} // namespace

QString withoutBrackets(const QString& boxText)
{
    QString t = boxText;
    if (t.startsWith(u'['))
        t.remove(0, 1);
    if (t.endsWith(u']'))
        t.chop(1);
    return t;
}

QStringList choiceItems(const QString& boxText)
{
    const QString inner = withoutBrackets(boxText);
    return inner.isEmpty() ? QStringList() : inner.split(u',');
}

// ---------------------------------------------------------------------------------------------------------------

CheckListBox::CheckListBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    view()->viewport()->installEventFilter(this);
    view()->installEventFilter(this);
}

void CheckListBox::showPopup()
{
    Q_EMIT aboutToDrop();
    // The box keeps its own text: no entry becomes the current one.
    const QString text = currentText();
    QComboBox::showPopup();
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
}

void CheckListBox::keyPressEvent(QKeyEvent* event)
{
    // The arrow keys open the list; they never make an entry the box's text.
    if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) {
        showPopup();
        return;
    }
    QComboBox::keyPressEvent(event);
}

bool CheckListBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* me = static_cast<QMouseEvent*>(event);
        const QModelIndex at = view()->indexAt(me->position().toPoint());
        if (at.isValid())
            Q_EMIT entryClicked(at.row());
        return true; // a click ticks; it does not choose and close
    }
    if (watched == view() && event->type() == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_Space || ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            const QModelIndex at = view()->currentIndex();
            if (at.isValid() && ke->key() == Qt::Key_Space)
                Q_EMIT entryClicked(at.row());
            else
                hidePopup();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------------

TChoiceDlg::TChoiceDlg(QString textFiles, QWidget* parent)
    : QDialog(parent), textFiles_(std::move(textFiles)), label_(new QLabel), choices_(new CheckListBox),
      model_(new QStandardItemModel(this)), defaults_(new QToolButton), types_(new QGroupBox)
{
    setObjectName(QStringLiteral("TChoiceDlg"));
    label_->setObjectName(QStringLiteral("Label1"));
    label_->setBuddy(choices_);

    choices_->setObjectName(QStringLiteral("choices"));
    choices_->setModel(model_);
    choices_->setMinimumWidth(260);
    choices_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    choices_->view()->setMinimumWidth(220);
    choices_->lineEdit()->clear(); // FormCreate
    connect(choices_, &CheckListBox::aboutToDrop, this, &TChoiceDlg::loadEntries);
    connect(choices_, &CheckListBox::entryClicked, this, [this](int row) {
        if (const QStandardItem* it = model_->item(row))
            toggle(it->text());
    });

    defaults_->setObjectName(QStringLiteral("SpeedButton1"));
    defaults_->setIcon(ui::themeIcon(QStringLiteral("document-edit")));
    defaults_->setToolTip(QStringLiteral("Default values"));
    defaults_->setAutoRaise(true);
    connect(defaults_, &QToolButton::clicked, this, &TChoiceDlg::openPickList);

    types_->setObjectName(QStringLiteral("RadioGroup1"));
    types_->setTitle(QStringLiteral("Property type"));
    auto* typesLayout = new QVBoxLayout(types_);
    auto* typeGroup = new QButtonGroup(this);
    for (int i = 0; i < static_cast<int>(std::size(propertyTypes)); ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(propertyTypes[i].caption));
        b->setObjectName(QStringLiteral("RadioGroup1.item%1").arg(i));
        typeGroup->addButton(b, i);
        typesLayout->addWidget(b);
    }
    connect(typeGroup, &QButtonGroup::idClicked, this, &TChoiceDlg::chooseType);
    types_->hide();

    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setIcon(ui::themeIcon(QStringLiteral("dialog-ok")));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    cancel->setIcon(ui::themeIcon(QStringLiteral("dialog-cancel")));
    connect(ok, &QPushButton::clicked, this, [this] {
        choiceList_ = withoutBrackets(choices_->currentText());
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        choiceList_.clear();
        reject();
    });

    ui::setLayout(
        this, ui::Column {ui::Row {label_, choices_, defaults_}, types_, ui::Stretch {}, ui::Buttons {ok, cancel}});
    ok->setDefault(true);
}

void TChoiceDlg::setLabel(const QString& text)
{
    label_->setText(text);
}

QString TChoiceDlg::label() const
{
    return label_->text();
}

void TChoiceDlg::setPickListFile(const QString& file)
{
    pickListFile_ = file;
}

void TChoiceDlg::setEntries(const QStringList& entries)
{
    defaults_->hide();
    fill(entries);
}

QStringList TChoiceDlg::entries() const
{
    QStringList out;
    for (int r = 0; r < model_->rowCount(); ++r)
        out.append(model_->item(r)->text());
    return out;
}

int TChoiceDlg::visibleRows(int entries)
{
    constexpr int most = (300 - 3) / 13;
    return std::clamp(entries, 1, most);
}

void TChoiceDlg::showEvent(QShowEvent* event)
{
    // FormShow: the property types belong to the styles alone. The window stands in the middle of the screen.
    types_->setVisible(label() == u"Style(s)");
    if (!event->spontaneous())
        ui::centreOnScreen(this);
    QDialog::showEvent(event);
}

void TChoiceDlg::loadEntries()
{
    if (pickListFile_.isEmpty())
        return; // the caller's own entries stay
    QStringList lines;
    try {
        lines = readTextLines(joinPath(textFiles_, pickListFile_));
    } catch (const Error& e) {
        fill({});
        ui::showError(this, e.message());
        return;
    }
    lines.removeAll(QString());
    fill(lines);
}

void TChoiceDlg::fill(const QStringList& entries)
{
    // What the box shows stays ticked in the new entries, typed text included.
    const QString text = choices_->currentText();
    QStringList sorted = entries;
    std::sort(sorted.begin(), sorted.end(), entryOrder);
    model_->clear();
    for (const QString& e : std::as_const(sorted)) {
        auto* it = new QStandardItem(e);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
        model_->appendRow(it);
    }
    choices_->setMaxVisibleItems(visibleRows(static_cast<int>(sorted.size())));
    choices_->setCurrentIndex(-1);
    choices_->lineEdit()->setText(text);
    setTicks(choiceItems(text));
}

void TChoiceDlg::setTicks(const QStringList& tickedEntries)
{
    for (int r = 0; r < model_->rowCount(); ++r) {
        QStandardItem* it = model_->item(r);
        it->setCheckState(tickedEntries.contains(it->text()) ? Qt::Checked : Qt::Unchecked);
    }
}

QStandardItem* TChoiceDlg::item(const QString& entry) const
{
    for (int r = 0; r < model_->rowCount(); ++r)
        if (model_->item(r)->text() == entry)
            return model_->item(r);
    return nullptr;
}

void TChoiceDlg::toggle(const QString& entry)
{
    QStandardItem* it = item(entry);
    if (!it)
        return;
    const bool tick = it->checkState() != Qt::Checked;
    if (!multiChoice_ && tick)
        setTicks({}); // one entry at a time: the new one replaces the one ticked before
    it->setCheckState(tick ? Qt::Checked : Qt::Unchecked);
    showTicked();
    if (!multiChoice_)
        choices_->hidePopup();
}

QStringList TChoiceDlg::ticked() const
{
    QStringList out;
    for (int r = 0; r < model_->rowCount(); ++r)
        if (model_->item(r)->checkState() == Qt::Checked)
            out.append(model_->item(r)->text());
    return out;
}

void TChoiceDlg::showTicked()
{
    const QStringList t = ticked();
    choices_->lineEdit()->setText(t.isEmpty() ? QString() : u'[' + t.join(u',') + u']');
}

void TChoiceDlg::chooseType(int item)
{
    if (item < 0 || item >= static_cast<int>(std::size(propertyTypes)))
        return;
    pickListFile_ = QString::fromUtf8(propertyTypes[item].pickList);
    loadEntries();
}

void TChoiceDlg::openPickList()
{
    if (pickListFile_.isEmpty())
        return;
    const QString path = resolvePath(joinPath(textFiles_, pickListFile_));
    if (!ui::prompts().openDocument(path))
        ui::warn(this, QStringLiteral("The pick list %1 could not be opened.").arg(pickListFile_));
}

std::optional<QString> askChoice(QWidget* parent, const QString& textFiles, const ChoiceSetup& setup)
{
    TChoiceDlg dlg(textFiles, parent);
    dlg.setWindowTitle(setup.caption);
    dlg.setLabel(setup.label);
    dlg.setPickListFile(setup.pickListFile);
    dlg.setMultiChoice(setup.multiChoice);
    if (ui::prompts().exec(&dlg) != QDialog::Accepted)
        return std::nullopt;
    return dlg.ChoiceList();
}

} // namespace q::foundation
