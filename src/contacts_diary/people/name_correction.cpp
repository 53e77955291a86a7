// The name correction window (`TNamemodDlg`): the four name lines of the main window's current person, corrected
// in place. Nothing else of the person changes, not even the mailing name built from the old names.
#include "contacts_diary/people/name_entry.h"
#include "contacts_diary/people/people_commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/ui/application.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace q::contacts_diary {

namespace {

class TNamemodDlg : public QDialog {
public:
    TNamemodDlg(mainwindow::MainContext& c, QWidget* parent) : QDialog(parent), c_(c)
    {
        setObjectName(QStringLiteral("TNamemodDlg"));
        setWindowTitle(QStringLiteral("Correct spelling of name(s)"));
        names_ = new NameEntry(c, this,
            {.visiblePeople = 0, .mailingBlock = false, .focusNextAfterFullName = true, .representatives = false});
        auto* warning = new QLabel(QStringLiteral("Warning ! ONLY use this screen to modify or correct the spelling on "
                                                  "the names"));
        warning->setObjectName(QStringLiteral("Label1"));
        warning->setWordWrap(true);
        QFont bold = warning->font();
        bold.setBold(true);
        warning->setFont(bold);
        auto* sign = new QLabel;
        sign->setPixmap(ui::themeIcon(QStringLiteral("dialog-warning")).pixmap(32, 32));
        sign->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        warning->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto* lines = new QWidget;
        auto* grid = new QGridLayout(lines);
        grid->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < 4; ++i) {
            grid->addWidget(names_->fullNameButton(i), i, 0);
            grid->addWidget(names_->line(i), i, 1);
            names_->line(i)->setMinimumWidth(360);
        }
        auto* ok = new QPushButton(ui::themeIcon(QStringLiteral("dialog-ok")), QStringLiteral("OK"));
        ok->setObjectName(QStringLiteral("OKBtn"));
        ok->setDefault(true);
        auto* cancel = new QPushButton(ui::themeIcon(QStringLiteral("dialog-cancel")), QStringLiteral("Cancel"));
        cancel->setObjectName(QStringLiteral("CancelBtn"));
        names_->setOkButton(ok);
        connect(ok, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { OKBtnClick(); }); });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        ui::setLayout(this, ui::Column {ui::Row {sign, warning}, lines, ui::Buttons {ok, cancel}});
        setTabOrder(names_->line(3), ok);
        names_->watch(this);

        // FormCreate: the lines show the current person's names.
        db::Table& person = c_.data.NameTable;
        QStringList stored;
        for (int i = 1; i <= 4; ++i)
            stored.append(person.value(QStringLiteral("NAME %1").arg(i)).toText());
        names_->setNames(stored);
        ok->setFocus();
    }

private:
    void OKBtnClick()
    {
        db::Table& person = c_.data.NameTable;
        if (person.isEditing())
            person.post(); // what a page holds unsaved goes first, as a move would post it
        person.edit();
        const QStringList lines = names_->names();
        for (int i = 0; i < 4; ++i)
            person.setValue(QStringLiteral("NAME %1").arg(i + 1), lines[i]);
        try {
            person.post();
        } catch (...) {
            person.cancel();
            throw;
        }
        accept();
    }

    mainwindow::MainContext& c_;
    NameEntry* names_;
};

} // namespace

bool runNameCorrection(mainwindow::MainContext& c)
{
    if (!mainwindow::currentPerson(c))
        return false;
    TNamemodDlg dialog(c, c.window);
    centreOverList(c, &dialog);
    return ui::prompts().exec(&dialog) == QDialog::Accepted;
}

} // namespace q::contacts_diary
