// The band engine's page flow: the rows read in their order, the group, page and summary bands around them, the
// totals, labels on their sheets, and the boxes (band_render.h) placed on pages and split at their ends.
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/report/band_render.h"
#include "platform/report/report.h"
#include "platform/report/report_detail.h"

#include <QHash>

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

namespace q::report {

namespace {

bool isContent(const Item& it)
{
    return it.kind == Item::Kind::Text || it.kind == Item::Kind::Picture;
}

// Cuts a box at `cut` from its top: what ends above the first text line or picture that crosses the cut stays,
// the rest moves up into the second box. With force, something stays even when nothing ends above the cut (an
// item taller than a page), so that the layout always moves on.
std::pair<Box, Box> split(const Box& b, double cut, bool force)
{
    double offset = cut;
    for (const Item& it : b.items)
        if (isContent(it) && it.box.bottom() > cut + Eps)
            offset = std::min(offset, it.box.top());
    bool forced = false;
    if (offset <= Eps) {
        if (!force)
            return {Box(), b};
        offset = cut;
        forced = true;
    }
    Box top, rest;
    top.height = offset;
    rest.height = std::max(0.0, b.height - offset);
    for (const Item& it : b.items) {
        if (isContent(it)) {
            const bool stays = forced ? it.box.top() < cut : it.box.top() < offset - Eps;
            if (stays) {
                top.items.append(it);
            } else {
                Item moved = it;
                moved.box.translate(0, -offset);
                rest.items.append(moved);
            }
        } else if (it.kind == Item::Kind::Rule && it.box.width() > Eps) {
            Item r = it;
            if (it.box.top() <= offset + Eps) {
                top.items.append(r);
            } else {
                r.box.translate(0, -offset);
                rest.items.append(r);
            }
        } else {
            if (it.box.top() < offset - Eps) {
                Item upper = it;
                upper.box.setBottom(std::min(it.box.bottom(), offset));
                top.items.append(upper);
            }
            if (it.box.bottom() > offset + Eps) {
                Item lower = it;
                lower.box.setTop(std::max(it.box.top(), offset));
                lower.box.translate(0, -offset);
                rest.items.append(lower);
            }
        }
    }
    return {top, rest};
}

} // namespace

class Layout {
public:
    explicit Layout(DocumentBuilder& b) : b_(b), bands_(b) { }
    // A report is laid out in three parts, so that a caller may show the pages finished while the rest is laid out:
    // begin() checks the report and starts its first page (false: it has no rows, and is done), each stepRow()
    // places one row with its group bands, and end() places the summary and finishes the last page.
    bool begin(const Report& r);
    bool hasRow() const { return hasCurrent_; }
    void stepRow();
    void end();
    // The pages of the document that no band will be added to any more.
    int finishedPages() const { return page_ < 0 ? b_.doc.pageCount() : page_; }

private:
    // A row's additions to the totals, kept until its band is on a page.
    using Additions = std::vector<std::pair<QString, Value>>;

    Box render(const Band& band, const Row& row, double width) { return bands_.render(band, row, width); }
    Row row(const QList<Value>* values, const detail::Totals* totals) const
    {
        return Row(&r_->rows_.fields(), values, totals, &scope_);
    }

    void startPage();
    void finishPage(bool last = false);
    // What was placed counts for the page it is on, and for the pages so far.
    void placed(const Additions& additions);
    void placeLabel(Box box, const Additions& additions);
    void newPage()
    {
        finishPage();
        startPage();
    }
    void put(const Box& box, double y);
    void place(Box box);
    // Places a box after the group headers that wait for it.
    void placeWithPending(Box box);
    void flushLabels();
    Box totalsLine(const QString& caption, const Row& row);
    QList<Value> keysOf(const QList<Value>& values) const;
    int firstDifference(const QList<Value>& a, const QList<Value>& b) const;

    DocumentBuilder& b_;
    BandRenderer bands_;
    const Report* r_ = nullptr;
    detail::PageScope scope_;
    detail::Totals placedTotals_, pageTotals_;
    double width_ = 0;
    double pageHeight_ = 0;
    detail::Totals reportTotals_;
    double y_ = 0, bottom_ = 0, freshSpace_ = 0;
    double labelWidth_ = 0;
    double gridTop_ = 0;
    std::vector<detail::Totals> groupTotals_;
    QList<Value> pageValues_; // the row the next page's header sees
    QList<Value> lastValues_; // the row the page footer sees
    QList<Box> labels_;
    Additions labelAdditions_;
    Box pending_; // group headers waiting for their first row
    Band columnHeader_, detail_;
    int page_ = -1;
    int gridIndex_ = 0; // the next label's place on the page's sheet, in filling order
    int shadeIndex_ = 0;
    bool hasTotals_ = false;
    bool bodyEmpty_ = true;
    bool firstPage_ = true;
    bool hasPageRow_ = false, hasLastRow_ = false;
    bool grid_ = false; // labels at a fixed pitch
    bool labelled_ = false; // detail bands side by side, or on a sheet
    int groups_ = 0;
    // The rows: the one to place and the one after it, which tells whether the row ends its groups.
    Rows::Next read_;
    QList<Value> current_, next_;
    bool hasCurrent_ = false;
    QList<Value> previousKeys_;
    bool firstRow_ = true;
};

bool Layout::begin(const Report& r)
{
    r_ = &r;
    bands_.setReport(r.title_, r.font_, r.formats_);
    const Page& page = r.page_;
    width_ = page.contentWidth().value;
    pageHeight_ = page.size().height();
    firstPage_ = true;
    page_ = -1;
    scope_ = detail::PageScope();
    scope_.page = 0;
    shadeIndex_ = 0;
    pending_ = Box();
    labels_.clear();
    labelAdditions_.clear();
    hasPageRow_ = hasLastRow_ = false;

    for (const auto& [band, name] : {std::pair {&r.pageHeader_, "page header"},
             std::pair {&r.columnHeader_, "column header"}, std::pair {&r.pageFooter_, "page footer"}})
        if (band->startsPage())
            throw Error(QStringLiteral("The report \"%1\" asks its %2 to start a page, which a %2 cannot.")
                            .arg(r.title_, QString::fromLatin1(name)));
    const LabelSheet& sheet = r.labels_;
    grid_ = sheet.height.value > Eps;
    if (!grid_ && (sheet.downFirst || sheet.down > 0 || sheet.top.value > Eps || sheet.startAt > sheet.across))
        throw Error(QStringLiteral("The labels of \"%1\" are filled down or counted down a sheet, which needs "
                                   "their height.")
                        .arg(r.title_));
    if (grid_)
        for (const Group& g : r.groups_)
            if (!g.headerBand().isEmpty() || !g.footerBand().isEmpty() || g.showsTotals())
                throw Error(
                    QStringLiteral("The labels of \"%1\" stand on a sheet, where no group band can go.").arg(r.title_));
    labelWidth_ = sheet.width.value > Eps
        ? sheet.width.value
        : (width_ - sheet.left.value - sheet.horizontalGap.value * (sheet.across - 1)) / sheet.across;
    labelled_ = sheet.across > 1 || grid_ || sheet.startAt > 1 || sheet.width.value > Eps || sheet.left.value > Eps;
    if (labelled_ && r.detail_.startsPage())
        throw Error(QStringLiteral("The labels of \"%1\" cannot each start a page.").arg(r.title_));
    gridIndex_ = sheet.startAt - 1;

    // The totals: the columns' and the report's own, kept for the report and for each group.
    reportTotals_ = detail::Totals();
    for (const Column& c : r.columns_) {
        if (c.total() == Column::Total::None)
            continue;
        const QString key = upperAscii(c.totalName());
        if (reportTotals_.byName.contains(key))
            throw Error(QStringLiteral("The report has two totals named \"%1\".").arg(c.totalName()));
        detail::Accumulator a;
        a.countOnly = c.total() == Column::Total::Count;
        reportTotals_.byName.insert(key, a);
    }
    hasTotals_ = !reportTotals_.byName.isEmpty();
    for (const auto& [name, fn] : r.totals_) {
        const QString key = upperAscii(name);
        if (reportTotals_.byName.contains(key))
            throw Error(QStringLiteral("The report has two totals named \"%1\".").arg(name));
        reportTotals_.byName.insert(key, detail::Accumulator());
    }
    groupTotals_.assign(static_cast<size_t>(r.groups_.size()), reportTotals_);
    placedTotals_ = pageTotals_ = reportTotals_;
    scope_.totals = &pageTotals_;

    // The bands made of the columns.
    columnHeader_ = r.columnHeader_;
    if (!r.ownColumnHeader_ && !r.columns_.isEmpty()) {
        QList<Cell> over, captions;
        bool anyOver = false;
        for (int i = 0; i < r.columns_.size();) {
            const Column& c = r.columns_[i];
            Mm w = c.spec().width;
            int j = i + 1;
            if (!c.over().isEmpty()) {
                anyOver = true;
                while (j < r.columns_.size() && r.columns_[j].over() == c.over())
                    w = w + r.columns_[j++].spec().width;
                over.append(text(c.over()).width(w).center().bold());
            } else {
                over.append(space(w));
            }
            i = j;
        }
        for (const Column& c : r.columns_) {
            Cell caption = text(c.caption()).width(c.spec().width).bold();
            if (c.spec().align & Qt::AlignRight)
                caption.right();
            else if (c.spec().align & Qt::AlignHCenter)
                caption.center();
            captions.append(caption);
        }
        QList<Line> lines;
        if (anyOver)
            lines.append(Line(over));
        lines.append(Line(captions));
        columnHeader_ = Band(lines).ruleBelow();
    }
    detail_ = Band();
    if (!r.columns_.isEmpty()) {
        QList<Cell> cells;
        for (const Column& c : r.columns_)
            cells.append(Cell(c.spec()));
        detail_.add(Line(cells));
    }
    for (const Line& l : r.detail_.lines())
        detail_.add(l);
    if (r.detail_.shade())
        detail_.shaded(*r.detail_.shade());
    if (r.detail_.isFramed())
        detail_.framed();
    if (r.detail_.hasRuleAbove())
        detail_.ruleAbove();
    if (r.detail_.hasRuleBelow())
        detail_.ruleBelow();
    detail_.spaceAbove(r.detail_.above()).spaceBelow(r.detail_.below()).minHeight(r.detail_.least());
    if (r.detail_.condition())
        detail_.when(r.detail_.condition());

    groups_ = static_cast<int>(r.groups_.size());
    read_ = r.rows_.open();
    current_.clear();
    next_.clear();
    hasCurrent_ = read_ && read_(current_);
    if (!hasCurrent_) {
        read_ = {};
        if (!r.printedWhenEmpty_)
            return false;
        startPage();
        scope_.last = true;
        place(stack(hasTotals_ ? totalsLine(r.totalsCaption_, row(nullptr, &reportTotals_)) : Box(),
            render(r.summary_, row(nullptr, &reportTotals_), width_)));
        finishPage(true);
        return false;
    }
    pageValues_ = current_;
    hasPageRow_ = true;
    startPage();
    previousKeys_.clear();
    firstRow_ = true;
    return true;
}

QList<Value> Layout::keysOf(const QList<Value>& values) const
{
    QList<Value> keys;
    const Row at = row(&values, &reportTotals_);
    for (const Group& g : r_->groups_)
        keys.append(g.key()(at));
    return keys;
}

int Layout::firstDifference(const QList<Value>& a, const QList<Value>& b) const
{
    int i = 0;
    while (i < groups_ && a[i] == b[i])
        ++i;
    return i;
}

void Layout::stepRow()
{
    const Report& r = *r_;
    const int groups = groups_;
    QList<Value>& current = current_;
    QList<Value>& next = next_;
    const bool hasNext = read_(next);
    pageValues_ = current;
    const QList<Value> keys = keysOf(current);
    const int changed = firstRow_ ? 0 : firstDifference(keys, previousKeys_);
    for (int g = changed; g < groups; ++g) {
        groupTotals_[g].reset();
        const Group& group = r.groups_[g];
        if (group.startsPage() || group.headerBand().startsPage()) {
            flushLabels();
            if (!bodyEmpty_ || !pending_.isEmpty()) {
                if (!pending_.isEmpty())
                    place(std::exchange(pending_, Box()));
                newPage();
            }
        }
        pending_ = stack(pending_, render(group.headerBand(), row(&current, &groupTotals_[g]), width_));
    }

    // Totals first, so that a detail band may show a running figure that includes its row; those of the pages
    // once the row is on one.
    const Row plain = row(&current, &reportTotals_);
    Additions additions;
    const auto addAll = [&](const QString& name, const Value& v) {
        const QString key = upperAscii(name);
        reportTotals_.byName[key].add(v);
        for (detail::Totals& t : groupTotals_)
            t.byName[key].add(v);
        additions.emplace_back(key, v);
    };
    for (const Column& c : r.columns_)
        if (c.total() != Column::Total::None)
            addAll(c.totalName(), c.spec().value(plain));
    for (const auto& [name, fn] : r.totals_)
        addAll(name, fn(plain));

    const detail::Totals* innermost = groups ? &groupTotals_.back() : &reportTotals_;
    const double boxWidth = labelled_ ? labelWidth_ : width_;
    Box box = render(detail_, row(&current, innermost), boxWidth);
    if (r.alternate_ && (shadeIndex_++ % 2) == 1 && !box.isEmpty()) {
        Item fill;
        fill.kind = Item::Kind::Fill;
        fill.color = r.alternate_->rgba();
        fill.box = QRectF(0, 0, boxWidth, box.height);
        box.items.prepend(fill);
    }
    if (labelled_) {
        placeLabel(box, additions);
    } else {
        if (r.detail_.startsPage() && !bodyEmpty_)
            newPage();
        placeWithPending(box);
        placed(additions);
    }
    lastValues_ = current;
    hasLastRow_ = true;

    const int ends = hasNext ? firstDifference(keysOf(next), keys) : 0;
    if (ends < groups)
        flushLabels();
    for (int g = groups - 1; g >= ends; --g) {
        const Group& group = r.groups_[g];
        const Row at = row(&current, &groupTotals_[g]);
        Box footer = group.showsTotals() && hasTotals_ ? totalsLine(group.totalsCaption(), at) : Box();
        const Band& band = group.footerBand();
        if (band.startsPage() && !bodyEmpty_)
            newPage();
        place(stack(footer, render(band, at, width_)));
    }
    previousKeys_ = keys;
    current = next;
    hasCurrent_ = hasNext;
    firstRow_ = false;
    if (!hasNext)
        read_ = {};
}

void Layout::end()
{
    const Report& r = *r_;
    flushLabels();
    if (r.summary_.startsPage() && !bodyEmpty_)
        newPage();
    scope_.last = true;
    const Row last = row(&lastValues_, &reportTotals_);
    place(stack(hasTotals_ ? totalsLine(r.totalsCaption_, last) : Box(), render(r.summary_, last, width_)));
    finishPage(true);
}

void Layout::placed(const Additions& additions)
{
    for (const auto& [key, v] : additions) {
        placedTotals_.byName[key].add(v);
        pageTotals_.byName[key].add(v);
    }
}

void Layout::placeLabel(Box box, const Additions& additions)
{
    const LabelSheet& sheet = r_->labels_;
    if (!grid_) {
        // Rows of labels, each as tall as its tallest; the places of the first row before startAt stay empty.
        for (; gridIndex_ > 0; --gridIndex_)
            labels_.append(Box());
        labels_.append(box);
        labelAdditions_.insert(labelAdditions_.end(), additions.begin(), additions.end());
        if (labels_.size() >= sheet.across)
            flushLabels();
        return;
    }
    const double pitchX = labelWidth_ + sheet.horizontalGap.value;
    const double pitchY = sheet.height.value + sheet.verticalGap.value;
    for (;;) {
        if (bodyEmpty_)
            gridTop_ = y_ + sheet.top.value;
        const int down = sheet.down > 0
            ? sheet.down
            : std::max(1, static_cast<int>((bottom_ - gridTop_ + sheet.verticalGap.value + Eps) / pitchY));
        if (gridIndex_ < sheet.across * down) {
            const int col = sheet.downFirst ? gridIndex_ / down : gridIndex_ % sheet.across;
            const int line = sheet.downFirst ? gridIndex_ % down : gridIndex_ / sheet.across;
            shift(box.items, sheet.left.value + col * pitchX, 0);
            put(box, gridTop_ + line * pitchY);
            y_ = std::max(y_, gridTop_ + line * pitchY + sheet.height.value);
            bodyEmpty_ = false;
            ++gridIndex_;
            placed(additions);
            return;
        }
        newPage();
        gridIndex_ = 0;
    }
}

Box Layout::totalsLine(const QString& caption, const Row& at)
{
    QList<Cell> cells;
    bool captioned = false;
    for (const Column& c : r_->columns_) {
        if (c.total() != Column::Total::None) {
            CellSpec s = c.spec();
            const QString& name = c.totalName();
            s.value = [name](const Row& r) { return r.total(name); };
            s.grows = false;
            s.when = {};
            if (c.total() == Column::Total::Count) {
                s.mask.clear();
                s.moneyDecimals.reset();
                s.format = {};
            }
            cells.append(Cell(s).bold());
        } else if (!captioned) {
            cells.append(text(caption).width(c.spec().width).bold());
        } else {
            cells.append(space(c.spec().width));
        }
        captioned = true;
    }
    return render(Band {Line(cells)}.ruleAbove(), at, width_);
}

void Layout::put(const Box& box, double y)
{
    PageItems& page = b_.page(page_);
    const double left = r_->page_.left.value;
    for (Item it : box.items) {
        it.box.translate(left, y);
        page.items.append(std::move(it));
    }
}

void Layout::startPage()
{
    const Report& r = *r_;
    page_ = b_.newPage(r.page_);
    pageTotals_.reset();
    ++scope_.page;
    scope_.last = false;
    y_ = r.page_.top.value;
    bottom_ = pageHeight_ - r.page_.bottom.value;
    // The page bands see the totals of the pages before; the room kept for the footer is its height on a page that
    // is not the last.
    const Row at = row(hasPageRow_ ? &pageValues_ : nullptr, &placedTotals_);
    bottom_ -= render(r.pageFooter_, at, width_).height;
    const Box header = render(r.pageHeader_, at, width_);
    put(header, y_);
    y_ += header.height;
    const double bodyTop = y_;
    if (firstPage_) {
        firstPage_ = false;
        Box title;
        const Row first = row(hasPageRow_ ? &pageValues_ : nullptr, &reportTotals_);
        if (r.titleBand_)
            title = render(*r.titleBand_, first, width_);
        else
            title = render(Band {text(r.title_).size(14).bold()}.spaceBelow(2_mm), first, width_);
        put(title, y_);
        y_ += title.height;
    }
    const Box columns = render(columnHeader_, row(hasPageRow_ ? &pageValues_ : nullptr, &reportTotals_), width_);
    put(columns, y_);
    y_ += columns.height;
    freshSpace_ = bottom_ - bodyTop - columns.height;
    bodyEmpty_ = true;
}

void Layout::finishPage(bool last)
{
    if (page_ < 0)
        return;
    scope_.last = last;
    const Row at = row(hasLastRow_ ? &lastValues_ : (hasPageRow_ ? &pageValues_ : nullptr), &placedTotals_);
    const Box footer = render(r_->pageFooter_, at, width_);
    put(footer, pageHeight_ - r_->page_.bottom.value - footer.height);
    page_ = -1;
}

void Layout::place(Box box)
{
    if (box.isEmpty())
        return;
    if (y_ + box.height <= bottom_ + Eps) {
        put(box, y_);
        y_ += box.height;
        bodyEmpty_ = false;
        return;
    }
    // Whole on the next page when it fits there; else split, beginning with what this page has room for.
    if (!bodyEmpty_ && box.height <= freshSpace_ + Eps) {
        newPage();
        put(box, y_);
        y_ += box.height;
        bodyEmpty_ = false;
        return;
    }
    for (;;) {
        const double room = bottom_ - y_;
        // Headers that leave a fresh page no room at all: the box goes on it as it is, rather than nowhere.
        if (box.height <= room + Eps || (bodyEmpty_ && room <= Eps)) {
            put(box, y_);
            y_ += box.height;
            bodyEmpty_ = false;
            return;
        }
        auto [top, rest] = split(box, std::max(0.0, room), bodyEmpty_);
        if (top.items.isEmpty() && !bodyEmpty_) {
            newPage();
            continue;
        }
        put(top, y_);
        bodyEmpty_ = false;
        newPage();
        box = std::move(rest);
        if (box.isEmpty())
            return;
    }
}

void Layout::placeWithPending(Box box)
{
    place(stack(std::exchange(pending_, Box()), box));
}

void Layout::flushLabels()
{
    if (labels_.isEmpty())
        return;
    const LabelSheet& sheet = r_->labels_;
    Box row;
    for (int i = 0; i < labels_.size(); ++i) {
        QList<Item> items = labels_[i].items;
        shift(items, sheet.left.value + i * (labelWidth_ + sheet.horizontalGap.value), 0);
        row.items.append(items);
        row.height = std::max(row.height, labels_[i].height + sheet.verticalGap.value);
    }
    labels_.clear();
    placeWithPending(row);
    placed(std::exchange(labelAdditions_, {}));
}

struct LayoutRun::State {
    QList<Report> reports;
    DocumentBuilder builder;
    Layout layout {builder};
    qsizetype next = 0; // the next report to begin
    bool inReport = false; // one begun whose rows are not all placed
    bool finished = false;
    std::exception_ptr error;
};

LayoutRun::LayoutRun(const Report& report) : LayoutRun(QList<Report> {report})
{
}

LayoutRun::LayoutRun(QList<Report> reports) : state_(std::make_unique<State>())
{
    state_->reports = std::move(reports);
    if (!state_->reports.isEmpty()) {
        state_->builder.setTitle(state_->reports.first().title());
        state_->builder.setPaperSource(state_->reports.first().ownPaperSource());
    }
}

LayoutRun::~LayoutRun() = default;

bool LayoutRun::step(std::chrono::milliseconds budget)
{
    State& s = *state_;
    if (s.error)
        std::rethrow_exception(s.error);
    if (s.finished)
        return false;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    // A budget beyond any report's time: no deadline (the sum would overflow).
    const bool timed = budget < std::chrono::hours(24);
    const Clock::time_point deadline = timed ? start + budget : Clock::time_point::max();
    try {
        do {
            if (s.inReport) {
                s.layout.stepRow();
                if (!s.layout.hasRow()) {
                    s.layout.end();
                    s.inReport = false;
                }
            } else if (s.next < s.reports.size()) {
                s.inReport = s.layout.begin(s.reports.at(s.next++));
            } else {
                s.builder.numberPages();
                s.finished = true;
                return false;
            }
        } while (!timed || Clock::now() < deadline);
    } catch (...) {
        s.error = std::current_exception();
        throw;
    }
    return true;
}

bool LayoutRun::finished() const
{
    return state_->finished;
}

int LayoutRun::finishedPages() const
{
    return state_->finished ? state_->builder.doc.pageCount() : state_->layout.finishedPages();
}

const Document& LayoutRun::document() const
{
    return state_->builder.doc;
}

Document LayoutRun::take()
{
    while (step(std::chrono::milliseconds::max())) { }
    return std::move(state_->builder.doc);
}

Document layout(const Report& report)
{
    return layout(QList<Report> {report});
}

Document layout(const QList<Report>& reports)
{
    return LayoutRun(reports).take();
}

} // namespace q::report
