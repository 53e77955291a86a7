#include "sales/management/contract_events.h"

#include "foundation/text/strings.h"
#include "mainwindow/main_context.h"
#include "mainwindow/window/placement.h"
#include "platform/base/clock.h"
#include "platform/base/inifile.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>
#include <optional>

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

// A month's name in the top header row, kept in view beside the address column while its days scroll under it.
class MonthHeaderDelegate : public QStyledItemDelegate {
public:
    MonthHeaderDelegate(int addressWidth, QObject* parent)
        : QStyledItemDelegate(parent), addressWidth_(addressWidth) { }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o(option);
        if (index.column() > 0 && o.rect.left() < addressWidth_ && o.rect.right() > addressWidth_)
            o.rect.setLeft(addressWidth_);
        QStyledItemDelegate::paint(painter, o, index);
    }

private:
    int addressWidth_;
};

// The grid with its two header rows and its address column held in place: three views of the same model lie over
// the grid's top edge, left edge and corner and follow its scrolling, as the frozen panes of a spreadsheet do.
class FrozenGrid : public QTableWidget {
public:
    FrozenGrid(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent)
    {
        setHorizontalScrollMode(ScrollPerPixel);
        setVerticalScrollMode(ScrollPerPixel);
    }

    // Once the sizes and spans are set: the grid does not change after.
    void freeze()
    {
        left_ = pane("FrozenColumn");
        top_ = pane("FrozenRows");
        corner_ = pane("FrozenCorner");
        top_->setItemDelegateForRow(0, new MonthHeaderDelegate(frozenWidth(), top_));
        for (int row = headerRows; row < rowCount(); ++row) {
            top_->setRowHidden(row, true);
            corner_->setRowHidden(row, true);
        }
        for (int column = 1; column < columnCount(); ++column) {
            left_->setColumnHidden(column, true);
            corner_->setColumnHidden(column, true);
        }
        // Each pane scrolls with the grid in the direction it is not frozen in, and the grid with it.
        const auto follow = [](QScrollBar* a, QScrollBar* b) {
            connect(a, &QScrollBar::valueChanged, b, &QScrollBar::setValue);
            connect(b, &QScrollBar::valueChanged, a, &QScrollBar::setValue);
        };
        follow(verticalScrollBar(), left_->verticalScrollBar());
        follow(horizontalScrollBar(), top_->horizontalScrollBar());
        place();
    }

protected:
    // A row or day moved to is shown beside the frozen parts, not under them.
    void scrollTo(const QModelIndex& index, ScrollHint hint) override
    {
        QTableWidget::scrollTo(index, hint);
        if (!top_ || !index.isValid())
            return;
        const QRect cell = visualRect(index);
        if (index.row() >= headerRows && cell.top() < frozenHeight())
            verticalScrollBar()->setValue(verticalScrollBar()->value() + cell.top() - frozenHeight());
        if (index.column() > 0 && cell.left() < frozenWidth())
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + cell.left() - frozenWidth());
    }
    void updateGeometries() override
    {
        QTableWidget::updateGeometries();
        place();
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QTableWidget::resizeEvent(event);
        place();
    }

private:
    QTableView* pane(const char* name)
    {
        auto* v = new QTableView(this);
        v->setObjectName(QString::fromLatin1(name));
        v->setModel(model());
        v->setSelectionModel(selectionModel());
        v->setSelectionBehavior(SelectRows);
        v->setEditTriggers(NoEditTriggers);
        v->setFocusPolicy(Qt::NoFocus);
        v->setAutoScroll(false); // the grid scrolls to the current cell, and the panes follow it
        v->horizontalHeader()->hide();
        v->verticalHeader()->hide();
        v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->setHorizontalScrollMode(ScrollPerPixel);
        v->setVerticalScrollMode(ScrollPerPixel);
        v->setFrameShape(QFrame::NoFrame);
        v->setWordWrap(false);
        for (int column = 0; column < columnCount(); ++column)
            v->setColumnWidth(column, columnWidth(column));
        for (int row = 0; row < rowCount(); ++row)
            v->setRowHeight(row, rowHeight(row));
        for (int column = 0; column < columnCount();) {
            const int span = std::max(1, columnSpan(0, column));
            if (span > 1)
                v->setSpan(0, column, 1, span);
            column += span;
        }
        v->show();
        return v;
    }
    int frozenHeight() const { return rowHeight(0) + rowHeight(1); }
    int frozenWidth() const { return columnWidth(0); }
    void place()
    {
        if (!top_)
            return;
        const QRect view = viewport()->geometry();
        const int height = std::min(frozenHeight(), view.height());
        const int width = std::min(frozenWidth(), view.width());
        left_->setGeometry(view.x(), view.y(), width, view.height());
        top_->setGeometry(view.x(), view.y(), view.width(), height);
        corner_->setGeometry(view.x(), view.y(), width, height);
        left_->raise();
        top_->raise();
        corner_->raise();
    }

    QTableView* left_ = nullptr;
    QTableView* top_ = nullptr;
    QTableView* corner_ = nullptr;
};

const QString settingsSection = QStringLiteral("Contract event map");

bool flag(const IniFile& ini, const char* key, bool fallback)
{
    const std::optional<QString> v = ini.value(settingsSection, QString::fromLatin1(key));
    return v ? *v == u"1" : fallback;
}

int number(const IniFile& ini, const char* key, int fallback, int lowest, int highest)
{
    bool ok = false;
    const int n = ini.value(settingsSection, QString::fromLatin1(key), QString()).toInt(&ok);
    return ok && n >= lowest && n <= highest ? n : fallback;
}

// Settings: what the printed grid can honour.
class GridPrintSettingsDialog : public QDialog {
public:
    GridPrintSettingsDialog(const GridPrintSettings& s, QWidget* parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("SettingsDialog"));
        setWindowTitle(QStringLiteral("Print settings - Contract event map"));

        orientation_ = new QComboBox;
        orientation_->setObjectName(QStringLiteral("Orientation"));
        orientation_->addItem(QStringLiteral("Portrait"), int(QPageLayout::Portrait));
        orientation_->addItem(QStringLiteral("Landscape"), int(QPageLayout::Landscape));
        orientation_->setCurrentIndex(orientation_->findData(int(s.orientation)));
        margins_ = spin("Margins", 0, 40, s.margins, QStringLiteral(" mm"));
        fontPoints_ = spin("FontSize", smallestPrintPoints, 14, s.fontPoints, QStringLiteral(" pt"));
        borders_ = check("Borders", "Print the cell borders", s.borders);
        printTitle_ = check("PrintTitle", "Print the title", s.printTitle);
        title_ = new QLineEdit(s.title);
        title_->setObjectName(QStringLiteral("Title"));
        title_->setEnabled(s.printTitle);
        connect(printTitle_, &QCheckBox::toggled, title_, &QLineEdit::setEnabled);
        dateTime_ = check("PrintDateTime", "Print the date and time", s.printDateTime);
        pageNumbers_ = check("PageNumbers", "Number the pages", s.pageNumbers);
        acrossPages_ = new QRadioButton(QStringLiteral("Print the days across as many pages as they need"));
        acrossPages_->setObjectName(QStringLiteral("AcrossPages"));
        fitToWidth_ = new QRadioButton(
            QStringLiteral("Fit to the page width, down to %1 pt, then across pages").arg(smallestPrintPoints));
        fitToWidth_->setObjectName(QStringLiteral("FitToWidth"));
        (s.fitToWidth ? fitToWidth_ : acrossPages_)->setChecked(true);

        auto* ok = new QPushButton(QStringLiteral("OK"));
        ok->setObjectName(QStringLiteral("OKBtn"));
        ok->setIcon(ui::themeIcon(QStringLiteral("dialog-ok")));
        ok->setDefault(true);
        auto* cancel = new QPushButton(QStringLiteral("Cancel"));
        cancel->setObjectName(QStringLiteral("CancelBtn"));
        cancel->setIcon(ui::themeIcon(QStringLiteral("dialog-cancel")));
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

        ui::setLayout(this,
            ui::Column {
                ui::Group {QStringLiteral("Page"),
                    ui::Form {{QStringLiteral("Orientation"), orientation_}, {QStringLiteral("Margins"), margins_}}},
                ui::Group {QStringLiteral("Cells"),
                    ui::Form {{QStringLiteral("Font size"), fontPoints_}, {QString(), borders_}}},
                ui::Group {QStringLiteral("Title and footer"),
                    ui::Form {{QString(), printTitle_}, {QStringLiteral("Title"), title_}, {QString(), dateTime_},
                        {QString(), pageNumbers_}}},
                ui::Group {QStringLiteral("Width"), ui::Column {acrossPages_, fitToWidth_}}, ui::Stretch {},
                ui::Buttons {ok, cancel}});
    }

    GridPrintSettings settings() const
    {
        GridPrintSettings s;
        s.printTitle = printTitle_->isChecked();
        s.title = title_->text();
        s.printDateTime = dateTime_->isChecked();
        s.pageNumbers = pageNumbers_->isChecked();
        s.borders = borders_->isChecked();
        s.fontPoints = fontPoints_->value();
        s.orientation = QPageLayout::Orientation(orientation_->currentData().toInt());
        s.margins = margins_->value();
        s.fitToWidth = fitToWidth_->isChecked();
        return s;
    }

private:
    static QSpinBox* spin(const char* name, int lowest, int highest, int value, const QString& suffix)
    {
        auto* b = new QSpinBox;
        b->setObjectName(QString::fromLatin1(name));
        b->setRange(lowest, highest);
        b->setValue(value);
        b->setSuffix(suffix);
        b->setAlignment(Qt::AlignRight);
        return b;
    }
    static QCheckBox* check(const char* name, const char* caption, bool on)
    {
        auto* b = new QCheckBox(QString::fromLatin1(caption));
        b->setObjectName(QString::fromLatin1(name));
        b->setChecked(on);
        return b;
    }

    QComboBox* orientation_;
    QSpinBox *margins_, *fontPoints_;
    QCheckBox *borders_, *printTitle_, *dateTime_, *pageNumbers_;
    QLineEdit* title_;
    QRadioButton *acrossPages_, *fitToWidth_;
};

// Device units per point.
double perPoint(double dpi)
{
    return dpi / 72.0;
}

// The cells' text is 11 pixels high on the screen.
constexpr double cellTextPixels = 11;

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

GridPrintSettings GridPrintSettings::load(const QString& file)
{
    GridPrintSettings s;
    if (file.isEmpty())
        return s;
    const IniFile ini = IniFile::load(file);
    s.printTitle = flag(ini, "PrintTitle", s.printTitle);
    s.title = ini.value(settingsSection, QStringLiteral("Title"), s.title);
    s.printDateTime = flag(ini, "PrintDateTime", s.printDateTime);
    s.pageNumbers = flag(ini, "PageNumbers", s.pageNumbers);
    s.borders = flag(ini, "Borders", s.borders);
    s.fontPoints = number(ini, "FontSize", s.fontPoints, smallestPrintPoints, 14);
    const QString orientation = ini.value(settingsSection, QStringLiteral("Orientation"), QString());
    if (equalsNoCase(orientation, QStringLiteral("Portrait")))
        s.orientation = QPageLayout::Portrait;
    s.margins = number(ini, "Margins", s.margins, 0, 40);
    s.fitToWidth = flag(ini, "FitToWidth", s.fitToWidth);
    return s;
}

void GridPrintSettings::save(const QString& file) const
{
    IniFile ini = IniFile::load(file); // the file's other sections stay as they are
    const auto put = [&](const char* key, const QString& value) {
        ini.setValue(settingsSection, QString::fromLatin1(key), value);
    };
    const auto yes = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    put("PrintTitle", yes(printTitle));
    put("Title",
        QString(title).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    put("PrintDateTime", yes(printDateTime));
    put("PageNumbers", yes(pageNumbers));
    put("Borders", yes(borders));
    put("FontSize", QString::number(fontPoints));
    put("Orientation", orientation == QPageLayout::Portrait ? QStringLiteral("Portrait") : QStringLiteral("Landscape"));
    put("Margins", QString::number(margins));
    put("FitToWidth", yes(fitToWidth));
    ini.save(file);
}

QPageLayout GridPrintSettings::pageLayout() const
{
    return QPageLayout(
        QPageSize(QPageSize::A4), orientation, QMarginsF(margins, margins, margins, margins), QPageLayout::Millimeter);
}

GridPrintPlan planGridPrint(const QList<int>& columnWidths, const QList<int>& rowHeights, const QRectF& page,
    double dpi, const GridPrintSettings& settings)
{
    GridPrintPlan plan;
    const double point = perPoint(dpi);
    const double titleHeight = settings.printTitle ? (settings.fontPoints + 4) * point * 2 : 0;
    const double footHeight = settings.printDateTime || settings.pageNumbers ? settings.fontPoints * point * 2 : 0;
    plan.cells = QRectF(
        page.left(), page.top() + titleHeight, page.width(), std::max(0.0, page.height() - titleHeight - footHeight));

    const auto pointsAt = [&](double scale) { return cellTextPixels * scale / point; };
    const double smallest = smallestPrintPoints * point / cellTextPixels;
    plan.scale = settings.fontPoints * point / cellTextPixels;
    const double width = std::accumulate(columnWidths.begin(), columnWidths.end(), 0.0);
    if (settings.fitToWidth && width * plan.scale > plan.cells.width() && width > 0)
        plan.scale = std::max(plan.cells.width() / width, smallest);
    plan.points = pointsAt(plan.scale);

    // Bands of whole columns and rows, each at least one wide, beside the address column and under the headers.
    const auto bands = [&](const QList<int>& sizes, int first, double room) {
        QList<std::pair<int, int>> out;
        for (int from = first; from < sizes.size();) {
            int to = from + 1;
            double used = sizes[from] * plan.scale;
            while (to < sizes.size() && used + sizes[to] * plan.scale <= room)
                used += sizes[to++] * plan.scale;
            out.append({from, to});
            from = to;
        }
        if (out.isEmpty())
            out.append({first, first});
        return out;
    };
    const double fixedWidth = columnWidths.isEmpty() ? 0 : columnWidths[0] * plan.scale;
    double fixedHeight = 0;
    for (int row = 0; row < headerRows && row < rowHeights.size(); ++row)
        fixedHeight += rowHeights[row] * plan.scale;
    const auto across = bands(columnWidths, 1, plan.cells.width() - fixedWidth);
    const auto down = bands(rowHeights, headerRows, plan.cells.height() - fixedHeight);
    for (const auto& [firstColumn, endColumn] : across)
        for (const auto& [firstRow, endRow] : down)
            plan.pages.append({firstColumn, endColumn, firstRow, endRow});
    return plan;
}

TContractEventsDlg::TContractEventsDlg(const ContractEventMap& map, const QString& settingsFile, QWidget* parent)
    : QDialog(parent), settingsFile_(settingsFile), settings_(GridPrintSettings::load(settingsFile))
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

    auto* grid = new FrozenGrid(int(map.contracts.size()) + headerRows, int(map.days.size()) + 1, this);
    grid_ = grid;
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

    grid->freeze();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(grid_, 1);
    resize(1000, 600);
}

int TContractEventsDlg::paintGrid(QPainter& painter, const QTableWidget& grid, const QRectF& page,
    const GridPrintSettings& settings, const QDateTime& printedAt, const std::function<void()>& newPage)
{
    if (grid.rowCount() == 0 || grid.columnCount() == 0)
        return 0;
    QList<int> widths, heights;
    for (int c = 0; c < grid.columnCount(); ++c)
        widths.append(grid.columnWidth(c));
    for (int r = 0; r < grid.rowCount(); ++r)
        heights.append(grid.rowHeight(r));
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96.0;
    const GridPrintPlan plan = planGridPrint(widths, heights, page, dpi, settings);
    const double scale = plan.scale;

    const auto fontOf = [](const QFont& base, double points, bool bold) {
        QFont f = base;
        f.setPointSizeF(points);
        f.setBold(bold || base.bold());
        return f;
    };
    const auto paintCell = [&](const QRectF& box, const QTableWidgetItem* item, const QString& text) {
        if (item && item->background().style() != Qt::NoBrush)
            painter.fillRect(box, item->background());
        if (settings.borders) {
            painter.setPen(QPen(Qt::gray, 0));
            painter.drawRect(box);
        }
        if (!item || text.isEmpty())
            return;
        painter.setPen(item->foreground().style() == Qt::NoBrush ? QColor(Qt::black) : item->foreground().color());
        painter.setFont(fontOf(item->font(), plan.points, false));
        const double pad = 2 * scale;
        painter.drawText(box.adjusted(pad, 0, -pad, 0),
            item->textAlignment() ? item->textAlignment() : int(Qt::AlignLeft | Qt::AlignVCenter), text);
    };
    // One row of a page: the address column, then the page's days. In the top header row a month's name heads
    // the run of its days that the page holds, so a page that starts inside a month still names it.
    const auto paintRow = [&](int row, double y, const GridPage& p) {
        const double h = grid.rowHeight(row) * scale;
        double x = plan.cells.left();
        painter.save();
        painter.setClipRect(QRectF(x, y, plan.cells.width(), h));
        const double w0 = grid.columnWidth(0) * scale;
        paintCell(QRectF(x, y, w0, h), grid.item(row, 0), grid.item(row, 0) ? grid.item(row, 0)->text() : QString());
        x += w0;
        for (int c = p.firstColumn; c < p.endColumn;) {
            int end = c + 1;
            const QTableWidgetItem* item = grid.item(row, c);
            QString text = item ? item->text() : QString();
            if (row == 0) {
                while (end < p.endColumn && (!grid.item(0, end) || grid.item(0, end)->text().isEmpty()))
                    ++end;
                for (int back = c; text.isEmpty() && back > 0; --back)
                    if (const QTableWidgetItem* before = grid.item(0, back - 1); before && back - 1 > 0)
                        text = before->text();
            }
            double w = 0;
            for (int k = c; k < end; ++k)
                w += grid.columnWidth(k) * scale;
            paintCell(QRectF(x, y, w, h), item, text);
            x += w;
            c = end;
        }
        painter.restore();
        return h;
    };

    painter.save();
    const QFont base = grid.font();
    for (int n = 0; n < plan.pages.size(); ++n) {
        if (n > 0)
            newPage();
        const GridPage& p = plan.pages[n];
        if (settings.printTitle) {
            painter.setPen(Qt::black);
            painter.setFont(fontOf(base, settings.fontPoints + 4, true));
            painter.drawText(QRectF(page.left(), page.top(), page.width(), plan.cells.top() - page.top()),
                Qt::AlignLeft | Qt::AlignTop, settings.title);
        }
        double y = plan.cells.top();
        for (int row = 0; row < headerRows && row < grid.rowCount(); ++row)
            y += paintRow(row, y, p);
        for (int row = p.firstRow; row < p.endRow; ++row)
            y += paintRow(row, y, p);
        const QRectF foot(page.left(), plan.cells.bottom(), page.width(), page.bottom() - plan.cells.bottom());
        painter.setPen(Qt::black);
        painter.setFont(fontOf(base, settings.fontPoints, false));
        if (settings.printDateTime)
            painter.drawText(
                foot, Qt::AlignLeft | Qt::AlignBottom, printedAt.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
        if (settings.pageNumbers)
            painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom,
                QStringLiteral("Page %1 of %2").arg(n + 1).arg(plan.pages.size()));
    }
    painter.restore();
    return int(plan.pages.size());
}

void TContractEventsDlg::previewClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(settings_.pageLayout());
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("PreviewDialog"));
    preview.setWindowTitle(QStringLiteral("Preview - Contract event map"));
    preview.resize(800, 600);
    if (QWidget* main = parentWidget())
        preview.move(main->window()->pos() + QPoint(40, 40));
    const QDateTime printedAt = q::now();
    connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [this, printedAt](QPrinter* p) {
        QPainter painter(p);
        const QRect area = p->pageLayout().paintRectPixels(p->resolution());
        paintGrid(
            painter, *grid_, QRectF(0, 0, area.width(), area.height()), settings_, printedAt, [p] { p->newPage(); });
    });
    ui::prompts().exec(&preview);
}

void TContractEventsDlg::settingsClick()
{
    GridPrintSettingsDialog dialog(settings_, this);
    if (ui::prompts().exec(&dialog) != QDialog::Accepted)
        return;
    settings_ = dialog.settings();
    if (!settingsFile_.isEmpty())
        settings_.save(settingsFile_);
}

void showContractEvents(mainwindow::MainContext& c, const QDate& ReportFrom, const QDate& ReportTo)
{
    ContractEventMap map;
    {
        ui::BusyCursor busy;
        map = contractEventMap(*c.session.data, ReportFrom, ReportTo, q::today());
    }
    TContractEventsDlg dlg(map, joinPath(c.session.LocalDataDir, QStringLiteral("print settings.ini")), c.window);
    mainwindow::centreOver(&dlg, mainwindow::mainArea(c));
    ui::prompts().exec(&dlg);
}

} // namespace q::sales
