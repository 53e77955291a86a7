#include "platform/ui/navigation_bar.h"

#include "platform/ui/application.h"
#include "platform/ui/flat_button.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>

namespace q::ui {

using detail::FlatButton;

namespace {

// The handle between the content and the rows: drag it down for fewer rows, up for more.
class Grip : public QWidget {
public:
    explicit Grip(QWidget* parent) : QWidget(parent)
    {
        setCursor(Qt::SizeVerCursor);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setToolTip(NavigationBar::tr("Drag to show more or fewer panels"));
    }
    QSize sizeHint() const override { return {fontMetrics().height(), std::max(6, fontMetrics().height() / 2)}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), palette().color(QPalette::Button));
        p.setPen(QPen(palette().color(QPalette::Mid), 1));
        p.drawLine(QPointF(0, 0.5), QPointF(width(), 0.5));
        p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
        p.setPen(Qt::NoPen);
        p.setBrush(palette().color(QPalette::Dark));
        const qreal d = std::max(1.5, height() / 6.0);
        for (int i = -2; i <= 2; ++i)
            p.drawEllipse(QPointF(width() / 2.0 + i * d * 3, height() / 2.0), d / 2, d / 2);
    }
};

} // namespace

NavigationBar::NavigationBar(const QString& objectName, QWidget* parent)
    : QFrame(parent), caption_(new QLabel(this)), pages_(new QStackedWidget(this)), grip_(new Grip(this)),
      strip_(new QWidget(this)), more_(new FlatButton(FlatButton::Look::Tool, tr("More panels"),
                                     themeIcon(QStringLiteral("overflow-menu")), strip_)),
      menu_(new QMenu(this)), focus_(new detail::ArrowFocus(this, [this] {
          QList<QAbstractButton*> all;
          for (const Panel& p : panels_)
              all << p.row;
          for (const Panel& p : panels_)
              all << p.icon;
          all << more_;
          return all;
      }))
{
    setObjectName(objectName);
    caption_->setObjectName(objectName + QStringLiteral(".caption"));
    pages_->setObjectName(objectName + QStringLiteral(".pages"));
    grip_->setObjectName(objectName + QStringLiteral(".grip"));
    strip_->setObjectName(objectName + QStringLiteral(".strip"));
    more_->setObjectName(objectName + QStringLiteral(".more"));
    menu_->setObjectName(objectName + QStringLiteral(".menu"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Plain);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    const int h = fontMetrics().height();
    QFont big = font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.15);
    caption_->setFont(big);
    caption_->setContentsMargins(h / 2 + 2, h / 3, h / 2, h / 3);
    caption_->setAutoFillBackground(true);
    caption_->setBackgroundRole(QPalette::Button);
    caption_->setForegroundRole(QPalette::WindowText);

    if (more_->icon().isNull())
        more_->setIcon(themeIcon(QStringLiteral("go-down")));
    more_->setToolTip(more_->text());
    connect(more_, &QAbstractButton::clicked, this, [this] {
        fillMenu();
        menu_->popup(more_->mapToGlobal(QPoint(0, 0)) - QPoint(0, menu_->sizeHint().height()));
    });

    auto* rows = new QWidget(this);
    rows->setObjectName(objectName + QStringLiteral(".rows"));
    rowsLayout_ = new QVBoxLayout(rows);
    rowsLayout_->setContentsMargins(h / 4, h / 4, h / 4, h / 4);
    rowsLayout_->setSpacing(1);

    // Neither a long caption nor the icons that fill the strip may widen the bar: the bar fits them to its width.
    caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    strip_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    strip_->setAutoFillBackground(true);
    strip_->setBackgroundRole(QPalette::Window);
    stripLayout_ = new QHBoxLayout(strip_);
    stripLayout_->setContentsMargins(h / 4, 2, h / 4, 2);
    stripLayout_->setSpacing(1);
    stripLayout_->addStretch(1);
    stripLayout_->addWidget(more_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    column->addWidget(caption_);
    column->addWidget(pages_, 1);
    column->addWidget(grip_);
    column->addWidget(rows);
    column->addWidget(strip_);

    grip_->installEventFilter(this);
}

int NavigationBar::addPanel(const QString& caption, const QString& icon, QWidget* content)
{
    const int index = int(panels_.size());
    const QIcon picture = themeIcon(icon);
    Panel p {new FlatButton(FlatButton::Look::Panel, caption, picture, this),
        new FlatButton(FlatButton::Look::PanelIcon, caption, picture, strip_), content};
    const QString name = objectName() + QStringLiteral(".panel%1").arg(index);
    p.row->setObjectName(name);
    p.icon->setObjectName(name + QStringLiteral(".icon"));
    for (FlatButton* b : {p.row, p.icon}) {
        b->setCheckable(true);
        b->setAutoExclusive(false); // the bar keeps the one active panel itself, across rows and icons
        connect(b, &QAbstractButton::clicked, this, [this, index] { choosePanel(index); });
    }
    rowsLayout_->addWidget(p.row);
    stripLayout_->insertWidget(index, p.icon);
    pages_->addWidget(content);
    panels_ << p;
    if (active_ < 0) {
        active_ = index;
        pages_->setCurrentIndex(index);
    }
    showActive();
    arrange();
    return index;
}

void NavigationBar::choosePanel(int index)
{
    // A person choosing the panel that is active already is told too: the panel starts afresh.
    if (index == active_ && index >= 0) {
        showActive();
        Q_EMIT panelActivated(active_, active_);
        return;
    }
    setActivePanel(index);
}

void NavigationBar::setActivePanel(int index)
{
    if (index < 0 || index >= panels_.size() || index == active_) {
        showActive(); // a click on the active panel leaves it checked
        return;
    }
    const int left = active_;
    active_ = index;
    pages_->setCurrentIndex(index);
    showActive();
    Q_EMIT panelActivated(left, index);
}

void NavigationBar::showActive()
{
    for (int i = 0; i < panels_.size(); ++i) {
        panels_[i].row->setChecked(i == active_);
        panels_[i].icon->setChecked(i == active_);
    }
    caption_->setText(active_ >= 0 ? panels_[active_].row->text() : QString());
}

QString NavigationBar::panelCaption(int index) const
{
    return index >= 0 && index < panels_.size() ? panels_[index].row->text() : QString();
}

QWidget* NavigationBar::panelContent(int index) const
{
    return index >= 0 && index < panels_.size() ? panels_[index].content : nullptr;
}

void NavigationBar::setPanelVisible(int index, bool visible)
{
    if (index < 0 || index >= panels_.size())
        return;
    panels_[index].visible = visible;
    arrange();
}

void NavigationBar::setRowCount(int rows)
{
    rows_ = rows < 0 ? -1 : rows;
    arrange();
}

QAbstractButton* NavigationBar::panelIconButton(int index) const
{
    return index >= 0 && index < panels_.size() ? panels_[index].icon : nullptr;
}

QSize NavigationBar::sizeHint() const
{
    return {fontMetrics().height() * 17, fontMetrics().height() * 30};
}

QSize NavigationBar::minimumSizeHint() const
{
    return {fontMetrics().height() * 10, fontMetrics().height() * 12};
}

void NavigationBar::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    arrange();
}

void NavigationBar::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    arrange();
}

// Which panels show as rows, which as icons and which only in the strip's menu.
void NavigationBar::arrange()
{
    QList<int> shown;
    for (int i = 0; i < panels_.size(); ++i)
        if (panels_[i].visible)
            shown << i;
    const int h = fontMetrics().height();
    const int rowHeight = panels_.isEmpty() ? h * 2 : panels_.first().row->sizeHint().height() + 1;
    const int stripHeight = more_->sizeHint().height() + 4;
    // The content keeps at least half the bar, and never less than a few lines.
    const int content = std::max(h * 8, height() / 2);
    const int room = height() - caption_->sizeHint().height() - grip_->sizeHint().height() - stripHeight - content
        - rowsLayout_->contentsMargins().top() - rowsLayout_->contentsMargins().bottom();
    const int fit = std::max(0, room / rowHeight);
    const int wanted = rows_ < 0 ? int(shown.size()) : rows_;
    shownRows_ = std::clamp(std::min(wanted, fit), 0, int(shown.size()));

    const int iconWidth = panels_.isEmpty() ? h * 2 : panels_.first().icon->sizeHint().width() + 1;
    const QMargins m = stripLayout_->contentsMargins();
    const int across = std::max(0, (width() - m.left() - m.right() - more_->sizeHint().width()) / iconWidth);
    int icons = 0;
    for (const Panel& p : panels_) {
        p.row->setVisible(false);
        p.icon->setVisible(false);
    }
    for (int rank = 0; rank < shown.size(); ++rank) {
        const Panel& p = panels_[shown[rank]];
        if (rank < shownRows_)
            p.row->setVisible(true);
        else if (icons < across) {
            p.icon->setVisible(true);
            ++icons;
        }
    }
    // The strip stays while it holds an icon, or panels only its menu reaches.
    strip_->setVisible(shownRows_ < shown.size());
    grip_->setVisible(!shown.isEmpty());
    focus_->refresh();
}

void NavigationBar::fillMenu()
{
    menu_->clear();
    for (int i = 0; i < panels_.size(); ++i) {
        const Panel& p = panels_[i];
        if (!p.visible || p.row->isVisibleTo(this) || p.icon->isVisibleTo(this))
            continue;
        QAction* a = menu_->addAction(p.row->icon(), p.row->text(), this, [this, i] { choosePanel(i); });
        a->setObjectName(objectName() + QStringLiteral(".more.panel%1").arg(i));
        a->setCheckable(true);
        a->setChecked(i == active_);
    }
    if (!menu_->isEmpty())
        menu_->addSeparator()->setObjectName(objectName() + QStringLiteral(".more.line"));
    QAction* larger = menu_->addAction(
        themeIcon(QStringLiteral("arrow-up")), tr("Show &more panels"), this, [this] { setRowCount(shownRows_ + 1); });
    larger->setObjectName(objectName() + QStringLiteral(".more.larger"));
    QAction* smaller = menu_->addAction(themeIcon(QStringLiteral("arrow-down")), tr("Show &fewer panels"), this,
        [this] { setRowCount(std::max(0, shownRows_ - 1)); });
    smaller->setObjectName(objectName() + QStringLiteral(".more.smaller"));
    smaller->setEnabled(shownRows_ > 0);
}

bool NavigationBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != grip_)
        return QFrame::eventFilter(watched, event);
    const int rowHeight = panels_.isEmpty() ? 1 : panels_.first().row->sizeHint().height() + 1;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        dragFrom_ = int(static_cast<QMouseEvent*>(event)->globalPosition().y());
        dragRows_ = shownRows_;
        return true;
    case QEvent::MouseMove:
        if (dragFrom_ >= 0) {
            const int y = int(static_cast<QMouseEvent*>(event)->globalPosition().y());
            // Up by a row's height shows one more row; rounding halfway makes the grip follow the pointer.
            const int steps = (dragFrom_ - y + (dragFrom_ > y ? rowHeight / 2 : -rowHeight / 2)) / rowHeight;
            const int rows = std::max(0, dragRows_ + steps);
            if (rows != shownRows_)
                setRowCount(rows);
        }
        return true;
    case QEvent::MouseButtonRelease:
        dragFrom_ = -1;
        return true;
    default:
        return QFrame::eventFilter(watched, event);
    }
}

} // namespace q::ui
