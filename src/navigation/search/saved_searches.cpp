#include "navigation/search/saved_searches.h"

#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/properties.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace q::navigation {

using mainwindow::ListKind;

QList<SavedSearch> savedSearches(db::Database& db)
{
    db::Statement st = db.prepare(QStringLiteral(
        "SELECT SEARCHID, \"SEARCH DESCRIPTION\", SEARCH, PERIOD FROM userfind ORDER BY SEARCHID, rowid"));
    QList<SavedSearch> out;
    while (st.step()) {
        SavedSearch s;
        s.id = st.integer(0);
        s.description = st.value(1).toText();
        s.text = st.value(2).toText();
        // The period is a number of days kept in a date field: the days after day zero.
        const Value period = st.value(3, db::FieldType::Date);
        s.period = period.isNull() ? 0 : static_cast<double>(dayZero().daysTo(period.toDate()));
        out.append(s);
    }
    return out;
}

TusersearchDlg::TusersearchDlg(mainwindow::MainContext& c, QWidget* parent)
    : QDialog(parent), c_(c), grid_(new QTableWidget), searchNow_(new QPushButton), delete_(new QPushButton)
{
    setObjectName(QStringLiteral("TusersearchDlg"));
    setWindowTitle(QStringLiteral("Saved searches"));

    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setColumnCount(2);
    grid_->setHorizontalHeaderLabels({QStringLiteral("Search description"), QStringLiteral("Days")});
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    grid_->horizontalHeaderItem(1)->setToolTip(QStringLiteral("The length of the search's date window, in days"));
    grid_->verticalHeader()->hide();
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setAlternatingRowColors(true);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { ui::guard(this, [this] { SearchNowClick(); }); });

    searchNow_->setObjectName(QStringLiteral("SearchNow"));
    searchNow_->setText(QStringLiteral("Search now"));
    searchNow_->setIcon(ui::themeIcon(QStringLiteral("edit-find")));
    searchNow_->setDefault(true);
    connect(searchNow_, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { SearchNowClick(); }); });
    delete_->setObjectName(QStringLiteral("DeleteSearch"));
    delete_->setText(QStringLiteral("Delete search"));
    delete_->setIcon(ui::themeIcon(QStringLiteral("edit-delete")));
    connect(delete_, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { DeleteSearchClick(); }); });
    auto* exit = new QPushButton(ui::themeIcon(QStringLiteral("window-close")), QStringLiteral("&Exit"));
    exit->setObjectName(QStringLiteral("Exit"));
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    ui::setLayout(this, ui::Column {grid_, ui::Buttons {searchNow_, delete_, exit}});
    resize(520, 360);
    load(0);
}

void TusersearchDlg::load(int row)
{
    searches_ = savedSearches(c_.data.db());
    grid_->setRowCount(static_cast<int>(searches_.size()));
    for (int r = 0; r < searches_.size(); ++r) {
        grid_->setItem(r, 0, new QTableWidgetItem(searches_[r].description));
        auto* days = new QTableWidgetItem(QString::number(static_cast<qint64>(searches_[r].period)));
        days->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid_->setItem(r, 1, days);
    }
    const bool any = !searches_.isEmpty();
    searchNow_->setEnabled(any);
    delete_->setEnabled(any);
    if (any)
        grid_->selectRow(std::clamp(row, 0, static_cast<int>(searches_.size()) - 1));
}

int TusersearchDlg::currentRow() const
{
    const int row = grid_->currentRow();
    return row >= 0 && row < searches_.size() ? row : -1;
}

void TusersearchDlg::SearchNowClick()
{
    const int row = currentRow();
    if (row < 0)
        return; // no saved search: nothing is loaded
    // A damaged search, or one that would do more than read, is named and not run; the window stays for another.
    chosen_ = savedSearchStatement(c_.data.db(), searches_[row], q::now().date());
    accept();
}

void TusersearchDlg::DeleteSearchClick()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const SavedSearch s = searches_[row];
    if (!ui::askYesNo(this, QStringLiteral("Delete search : ") + s.description))
        return;
    mainwindow::deleteRows(c_.data.db(), QStringLiteral("userfind"), QStringLiteral("SEARCHID"), s.id);
    load(row); // the next row becomes the current one
}

void repeatSearch(mainwindow::MainContext& c)
{
    std::optional<db::Select> statement;
    {
        TusersearchDlg dlg(c, c.window);
        ui::prompts().exec(&dlg);
        statement = dlg.chosen();
    }
    if (!statement)
        return;
    mainwindow::ListFill fill {ListKind::Properties, *statement, QStringLiteral("Your search")};
    fill.storedStatement = true;
    if (c.lists.show(fill) > 0) {
        if (auto* frame = qobject_cast<mainwindow::Tproperties*>(c.window))
            frame->bringListToFront(ListKind::Properties);
        return;
    }
    ui::inform(c.window, QStringLiteral("No properties could be found"));
}

} // namespace q::navigation
