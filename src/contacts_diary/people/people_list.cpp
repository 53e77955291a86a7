#include "contacts_diary/people/people_list.h"

#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "platform/ui/prompts.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace q::contacts_diary {

namespace {

const QString NameIndex = QStringLiteral("NAME INDEX");
constexpr int Padding = 6;
constexpr int Gap = 4; // between two panels
constexpr int Picture = 40;

enum Column { Name1, Name2, Mobile, Email };

class PanelDelegate : public QStyledItemDelegate {
public:
    explicit PanelDelegate(PeopleList* list) : QStyledItemDelegate(list), list_(list) { }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return {option.rect.width(), list_->panelHeight()};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        p->save();
        const QRect panel = option.rect.adjusted(2, Gap / 2, -2, -Gap / 2);
        const bool current = option.state & QStyle::State_Selected;
        const QPalette& pal = option.palette;
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(pal.color(QPalette::Mid));
        p->setBrush(current ? pal.color(QPalette::Highlight).lighter(185) : pal.color(QPalette::Base));
        p->drawRoundedRect(QRectF(panel).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);

        const QRect picture = list_->pictureRect(index);
        static const QIcon person = ui::themeIcon(QStringLiteral("user-identity"));
        person.paint(p, picture);

        const auto text = [&index](int column) { return index.sibling(index.row(), column).data().toString(); };
        QRect lines = panel.adjusted(Picture + 2 * Padding, Padding, -Padding, -Padding);
        const int h = option.fontMetrics.height();
        QFont bold = option.font;
        bold.setBold(true);
        p->setPen(pal.color(QPalette::Text));
        p->setFont(bold);
        const auto draw = [&](int row, const QString& s) {
            const QRect r(lines.left(), lines.top() + row * h, lines.width(), h);
            p->drawText(
                r, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(p->font()).elidedText(s, Qt::ElideRight, r.width()));
        };
        draw(0, text(Name1));
        p->setFont(option.font);
        draw(1, text(Name2));
        p->setPen(pal.color(QPalette::PlaceholderText));
        draw(2, text(Mobile));
        draw(3, text(Email));
        p->restore();
    }

private:
    PeopleList* list_;
};

} // namespace

PeopleList::PeopleList(db::Database& db, int visiblePanels, const QString& pictureHint, QWidget* parent)
    : QListView(parent), table_(std::make_unique<db::Table>(db, QStringLiteral("name"))),
      model_(new ui::DataSetModel(this)), hint_(pictureHint)
{
    setObjectName(QStringLiteral("NameList"));
    table_->setObjectName(QStringLiteral("NameView"));
    table_->setIndex(NameIndex);
    setModel(model_);
    setItemDelegate(new PanelDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setMouseTracking(true);
    setFrameShape(QFrame::StyledPanel);
    const int panels = std::max(1, visiblePanels);
    setMinimumHeight(panels * panelHeight() + 2 * frameWidth());
    setMinimumWidth(260);
}

PeopleList::~PeopleList() = default;

int PeopleList::panelHeight() const
{
    return 4 * fontMetrics().height() + 2 * Padding + Gap;
}

void PeopleList::open()
{
    if (table_->isOpen())
        return;
    table_->setIndex(NameIndex);
    table_->open();
    model_->setDataSet(table_.get(),
        {{QString(), QStringLiteral("NAME 1")}, {QString(), QStringLiteral("NAME 2")},
            {QString(), QStringLiteral("MOBILE")}, {QString(), QStringLiteral("EMAIL")}});
}

bool PeopleList::isOpen() const
{
    return table_->isOpen();
}

void PeopleList::moveToNearest(const QString& text)
{
    ui::BusyCursor busy;
    open();
    // The save of an entry window may have ordered the cursor otherwise; the list is in name order again.
    table_->setIndex(NameIndex);
    table_->findNearest({text});
    if (table_->isEmpty())
        return;
    const QModelIndex at = model_->index(table_->recNo(), 0);
    setCurrentIndex(at);
    scrollTo(at, table_->recNo() == table_->recordCount() - 1 ? PositionAtBottom : PositionAtTop);
}

void PeopleList::refresh()
{
    if (table_->isOpen())
        table_->refresh();
}

Value PeopleList::nameIdAt(int row) const
{
    if (!table_->isOpen() || row < 0 || row >= table_->recordCount())
        return {};
    return table_->valueAt(row, QStringLiteral("NAMEID"));
}

QRect PeopleList::pictureRect(const QModelIndex& index) const
{
    const QRect r = visualRect(index);
    return {r.left() + 2 + Padding, r.top() + (r.height() - Picture) / 2, Picture, Picture};
}

void PeopleList::pick(const QModelIndex& index)
{
    const Value id = nameIdAt(index.row());
    if (!id.isNull())
        Q_EMIT picked(id);
}

void PeopleList::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    const QModelIndex i = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && i.isValid() && pictureRect(i).contains(event->position().toPoint()))
        ui::guard(window(), [&] { pick(i); });
}

void PeopleList::mouseMoveEvent(QMouseEvent* event)
{
    QListView::mouseMoveEvent(event);
    const QModelIndex i = indexAt(event->position().toPoint());
    const bool over = i.isValid() && pictureRect(i).contains(event->position().toPoint());
    viewport()->setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void PeopleList::keyPressEvent(QKeyEvent* event)
{
    // Enter takes the person of the panel in front, as a click on its picture does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        ui::guard(window(), [&] { pick(currentIndex()); });
        return;
    }
    QListView::keyPressEvent(event);
}

bool PeopleList::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex i = indexAt(help->pos());
        if (i.isValid() && pictureRect(i).contains(help->pos()))
            QToolTip::showText(help->globalPos(), hint_, viewport(), pictureRect(i));
        else
            QToolTip::hideText();
        return true;
    }
    return QListView::viewportEvent(event);
}

} // namespace q::contacts_diary
