#include "sales/management/contract_events.h"

#include "foundation/text/strings.h"
#include "mainwindow/main_context.h"
#include "mainwindow/window/placement.h"
#include "platform/base/clock.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"

#include <QAction>
#include <QHeaderView>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace q::sales {

namespace {

constexpr int rowPixels = 18;
constexpr int addressPixels = 180;
constexpr int dayPixels = 31;
constexpr int eventPixels = 100;
constexpr int headerRows = 2;

QString eventAddress(const QString& unit, const QString& number, const QString& street)
{
    const QString n = foundation::UnpadNumber(number) + QLatin1Char(' ') + street;
    return unit.trimmed().isEmpty() ? n : foundation::UnpadNumber(unit) + QLatin1Char('/') + n;
}

// A date column's day; no date for a null one (which would otherwise read as day zero).
QDate eventDate(const db::Statement& st, int column)
{
    return st.isNull(column) ? QDate() : st.value(column, db::FieldType::Date).toDate();
}

} // namespace

ContractEventMap contractEventMap(db::Database& db, const QDate& ReportFrom, const QDate& ReportTo, const QDate& today)
{
    ContractEventMap map;
    map.caption = ReportFrom.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ")
        + ReportTo.toString(QStringLiteral("dd/MM/yyyy"));
    const bool period = ReportFrom.isValid() && ReportTo.isValid() && ReportFrom <= ReportTo;
    const qint64 dayCount = period ? ReportFrom.daysTo(ReportTo) + 1 : 0;
    for (qint64 k = 0; k < dayCount; ++k) {
        EventDay day;
        day.date = ReportFrom.addDays(k);
        if (k == 0 || day.date.day() == 1)
            day.header = foundation::MonthShortName(day.date);
        day.today = day.date == today;
        map.days.append(day);
    }

    // Every condition of the unsettled contracts, in the stored order of each contract's rows.
    QHash<qint64, QList<std::pair<QDate, QString>>> conditions;
    db::Statement clauses
        = db.prepare(QStringLiteral("SELECT C.ID, C.COMPLETED, C.CONDITION FROM clause C WHERE C.ID "
                                    "IN (SELECT ID FROM sett WHERE SETTDONE = 0) ORDER BY C.ID, C.rowid"),
            true);
    while (clauses.step())
        conditions[clauses.integer(0)].append({eventDate(clauses, 1), clauses.value(2).toText()});

    const auto place = [&](EventContract& contract, const QDate& date, const QString& text, const QColor& background,
                           bool settlement) {
        if (!period || !date.isValid() || date < ReportFrom || date > ReportTo)
            return;
        const int k = int(ReportFrom.daysTo(date));
        map.days[k].wide = true;
        EventCell& cell = contract.cells[k];
        if (cell.text.isEmpty()) {
            cell.text = text;
        } else {
            cell.text += QLatin1Char('\t') + text;
            ++contract.lines;
        }
        cell.background = background;
        cell.whiteText = cell.whiteText || settlement;
    };
    db::Statement contracts = db.prepare(
        QStringLiteral("SELECT P.ID, P.UNIT, P.NUMBER, P.STREET, S.\"DEPOSIT DATE\", S.\"FINANCE DATE\", S.SETTLEMENT "
                       "FROM property P, sett S WHERE P.ID = S.ID AND S.SETTDONE = 0 "
                       "ORDER BY P.STREET, P.NUMBER, P.UNIT, P.rowid, S.rowid"),
        true);
    while (contracts.step()) {
        EventContract contract;
        contract.ID = contracts.integer(0);
        contract.address
            = eventAddress(contracts.value(1).toText(), contracts.value(2).toText(), contracts.value(3).toText());
        place(contract, eventDate(contracts, 4), QStringLiteral("Deposit due"), skyBlue, false);
        place(contract, eventDate(contracts, 5), QStringLiteral("Finance due"), skyBlue, false);
        place(contract, eventDate(contracts, 6), QStringLiteral("Settlement"), Qt::red, true);
        for (const auto& [completed, condition] : conditions.value(contract.ID))
            place(contract, completed, condition, skyBlue, false);
        map.contracts.append(contract);
    }
    return map;
}

TContractEventsDlg::TContractEventsDlg(const ContractEventMap& map, QWidget* parent)
    : QDialog(parent),
      pageLayout_(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter)
{
    setObjectName(QStringLiteral("TContractEventsDlg"));
    setWindowTitle(QStringLiteral("Contract event map"));

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* preview
        = bar->addAction(ui::themeIcon(QStringLiteral("document-print-preview")), QStringLiteral("Preview"));
    preview->setObjectName(QStringLiteral("ToolButton1"));
    QAction* settings
        = bar->addAction(ui::themeIcon(QStringLiteral("document-page-setup")), QStringLiteral("Settings"));
    settings->setObjectName(QStringLiteral("ToolButton2"));
    connect(preview, &QAction::triggered, this, [this] { ui::guard(this, [this] { previewClick(); }); });
    connect(settings, &QAction::triggered, this, [this] { ui::guard(this, [this] { settingsClick(); }); });

    grid_ = new QTableWidget(int(map.contracts.size()) + headerRows, int(map.days.size()) + 1, this);
    grid_->setObjectName(QStringLiteral("AdvColumnGrid1"));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setWordWrap(false);

    // Rows 0 and 1 are the grid's own header rows: the period and month names, then the day numbers.
    const auto headerCell = [this](int row, int column, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        item->setFlags(Qt::ItemIsEnabled);
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
        item->setBackground(palette().button());
        grid_->setItem(row, column, item);
    };
    headerCell(0, 0, map.caption);
    headerCell(1, 0, QString());
    grid_->setColumnWidth(0, addressPixels);
    // A month's name heads all its days, as one cell: a day's column is too narrow for it.
    int monthStart = 0;
    const auto spanMonth = [&](int end) {
        if (end - monthStart > 1)
            grid_->setSpan(0, monthStart + 1, 1, end - monthStart);
    };
    for (int k = 0; k < map.days.size(); ++k) {
        const EventDay& day = map.days[k];
        if (k > 0 && !day.header.isEmpty()) {
            spanMonth(k);
            monthStart = k;
        }
        headerCell(0, k + 1, day.header);
        headerCell(1, k + 1, QString::number(day.date.day()));
        grid_->item(1, k + 1)->setTextAlignment(Qt::AlignCenter);
        grid_->setColumnWidth(k + 1, day.wide ? eventPixels : dayPixels);
    }
    spanMonth(int(map.days.size()));
    for (int i = 0; i < map.contracts.size(); ++i) {
        const EventContract& contract = map.contracts[i];
        const int row = i + headerRows;
        grid_->setItem(row, 0, new QTableWidgetItem(contract.address));
        for (int k = 0; k < map.days.size(); ++k) {
            auto* item = new QTableWidgetItem;
            if (map.days[k].today)
                item->setBackground(moneyGreen);
            if (const auto cell = contract.cells.constFind(k); cell != contract.cells.cend()) {
                // Each event of the day on a line of its own; the row is as many lines high.
                item->setText(QString(cell->text).replace(QLatin1Char('\t'), QLatin1Char('\n')));
                item->setToolTip(item->text());
                item->setBackground(cell->background);
                if (cell->whiteText)
                    item->setForeground(Qt::white);
            }
            grid_->setItem(row, k + 1, item);
        }
        grid_->setRowHeight(row, rowPixels * contract.lines);
    }
    for (int row = 0; row < headerRows; ++row) {
        grid_->setRowHeight(row, rowPixels + 4);
        for (int k = 0; k < map.days.size(); ++k)
            if (map.days[k].today)
                grid_->item(row, k + 1)->setBackground(moneyGreen);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(grid_, 1);
    resize(1000, 600);
}

int TContractEventsDlg::paintGrid(
    QPainter& painter, const QTableWidget& grid, const QRectF& page, const std::function<void()>& newPage)
{
    int width = 0;
    for (int c = 0; c < grid.columnCount(); ++c)
        width += grid.columnWidth(c);
    if (width == 0 || grid.rowCount() == 0)
        return 0;
    // Fitted to the page's width, but never larger than the grid appears on the screen.
    const double natural = painter.device() ? painter.device()->logicalDpiX() / 96.0 : 1.0;
    const double scale = std::min(page.width() / width, natural);
    painter.save();
    const auto paintRow = [&](int row, double y) {
        double x = page.left();
        const double h = grid.rowHeight(row) * scale;
        for (int c = 0; c < grid.columnCount(); ++c) {
            const double w = grid.columnWidth(c) * scale;
            const QRectF box(x, y, w, h);
            if (const QTableWidgetItem* item = grid.item(row, c)) {
                const QBrush background = item->background();
                if (background.style() != Qt::NoBrush)
                    painter.fillRect(box, background);
                painter.setPen(
                    item->foreground().style() == Qt::NoBrush ? QColor(Qt::black) : item->foreground().color());
                QFont f = item->font();
                f.setPixelSize(11);
                painter.save();
                painter.setClipRect(box);
                painter.translate(box.topLeft());
                painter.scale(scale, scale);
                painter.setFont(f);
                painter.drawText(QRectF(2, 0, grid.columnWidth(c) - 4, grid.rowHeight(row)),
                    item->textAlignment() ? item->textAlignment() : int(Qt::AlignLeft | Qt::AlignVCenter),
                    item->text());
                painter.restore();
            }
            painter.setPen(QPen(Qt::gray, 0));
            painter.drawRect(box);
            x += w;
        }
        return h;
    };
    int pages = 1;
    double y = page.top();
    for (int row = 0; row < headerRows && row < grid.rowCount(); ++row)
        y += paintRow(row, y);
    for (int row = headerRows; row < grid.rowCount(); ++row) {
        if (y + grid.rowHeight(row) * scale > page.bottom()) {
            newPage();
            ++pages;
            y = page.top();
            for (int header = 0; header < headerRows; ++header)
                y += paintRow(header, y);
        }
        y += paintRow(row, y);
    }
    painter.restore();
    return pages;
}

void TContractEventsDlg::previewClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(pageLayout_);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("PreviewDialog"));
    preview.setWindowTitle(QStringLiteral("Preview - Contract event map"));
    preview.resize(800, 600);
    if (QWidget* main = parentWidget())
        preview.move(main->window()->pos() + QPoint(40, 40));
    connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [this](QPrinter* p) {
        QPainter painter(p);
        const QRect area = p->pageLayout().paintRectPixels(p->resolution());
        paintGrid(painter, *grid_, QRectF(0, 0, area.width(), area.height()), [p] { p->newPage(); });
    });
    ui::prompts().exec(&preview);
}

void TContractEventsDlg::settingsClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(pageLayout_);
    QPageSetupDialog setup(&printer, this);
    setup.setObjectName(QStringLiteral("SettingsDialog"));
    if (ui::prompts().exec(&setup) == QDialog::Accepted)
        pageLayout_ = printer.pageLayout();
}

void showContractEvents(mainwindow::MainContext& c, const QDate& ReportFrom, const QDate& ReportTo)
{
    ContractEventMap map;
    {
        ui::BusyCursor busy;
        map = contractEventMap(*c.session.data, ReportFrom, ReportTo, q::today());
    }
    TContractEventsDlg dlg(map, c.window);
    mainwindow::centreOver(&dlg, mainwindow::mainArea(c));
    ui::prompts().exec(&dlg);
}

} // namespace q::sales
