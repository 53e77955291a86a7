#include "platform/ui/tool_panel.h"

#include "platform/ui/application.h"
#include "platform/ui/flat_button.h"

#include <QBoxLayout>

namespace q::ui {

using detail::FlatButton;

ToolPanel::ToolPanel(const QString& objectName, const QList<ToolSection>& sections, QWidget* parent)
    : QScrollArea(parent), column_(new QWidget), focus_(new detail::ArrowFocus(
                                                     this,
                                                     [this] {
                                                         QList<QAbstractButton*> all;
                                                         for (const Section& s : sections_) {
                                                             all << s.header;
                                                             if (!s.collapsed)
                                                                 for (FlatButton* b : s.buttons)
                                                                     all << b;
                                                         }
                                                         return all;
                                                     },
                                                     Qt::Vertical))
{
    setObjectName(objectName);
    column_->setObjectName(objectName + QStringLiteral(".sections"));
    column_->setBackgroundRole(QPalette::Base);
    column_->setAutoFillBackground(true);
    sectionsLayout_ = new QVBoxLayout(column_);
    sectionsLayout_->setContentsMargins(0, 0, 0, 0);
    sectionsLayout_->setSpacing(0);
    sectionsLayout_->addStretch(1);
    setWidget(column_);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundRole(QPalette::Base);
    for (const ToolSection& s : sections)
        addSection(s);
}

ToolPanel::Section* ToolPanel::find(int section)
{
    return section >= 0 && section < sections_.size() ? &sections_[section] : nullptr;
}

const ToolPanel::Section* ToolPanel::find(int section) const
{
    return section >= 0 && section < sections_.size() ? &sections_[section] : nullptr;
}

FlatButton* ToolPanel::item(int section, int item) const
{
    const Section* s = find(section);
    return s && item >= 0 && item < s->buttons.size() ? s->buttons[item] : nullptr;
}

int ToolPanel::addSection(const ToolSection& section)
{
    const int index = int(sections_.size());
    Section s;
    s.collapsible = section.kind == ToolSection::Collapsible;
    s.header = new FlatButton(
        FlatButton::Look::Header, section.caption, section.icon.isEmpty() ? QIcon() : themeIcon(section.icon), column_);
    s.header->setObjectName(objectName() + QStringLiteral(".section%1").arg(index));
    s.header->setArrow(s.collapsible ? FlatButton::Arrow::Expanded : FlatButton::Arrow::None);
    if (s.collapsible)
        s.header->setToolTip(tr("Click to open or close"));
    s.body = new QWidget(column_);
    s.body->setObjectName(s.header->objectName() + QStringLiteral(".items"));
    s.items = new QVBoxLayout(s.body);
    const int gap = fontMetrics().height() / 4;
    s.items->setContentsMargins(0, gap, 0, gap * 2);
    s.items->setSpacing(0);
    connect(s.header, &QAbstractButton::clicked, this, [this, header = s.header] { toggle(header); });
    // Before the closing stretch.
    sectionsLayout_->insertWidget(sectionsLayout_->count() - 1, s.header);
    sectionsLayout_->insertWidget(sectionsLayout_->count() - 1, s.body);
    sections_ << s;
    for (const ToolItem& i : section.items)
        addItem(index, i);
    focus_->refresh();
    return index;
}

int ToolPanel::addItem(int section, const ToolItem& item)
{
    Section* s = find(section);
    if (!s)
        return -1;
    const int index = int(s->buttons.size());
    auto* b = new FlatButton(
        FlatButton::Look::Item, item.caption, item.icon.isEmpty() ? QIcon() : themeIcon(item.icon), s->body);
    b->setObjectName(s->header->objectName() + QStringLiteral(".item%1").arg(index));
    b->setEnabled(item.enabled && !item.line);
    b->setSeparator(item.line);
    if (!item.caption.isEmpty())
        b->setToolTip(item.caption); // a long caption is cut short in a narrow bar
    connect(b, &QAbstractButton::clicked, this, [this, b] { clicked(b); });
    s->items->addWidget(b);
    s->buttons << b;
    focus_->refresh();
    return index;
}

void ToolPanel::clearItems(int section)
{
    Section* s = find(section);
    if (!s)
        return;
    // A command may rebuild the section it was started from, so its button goes once the click is over.
    for (FlatButton* b : std::as_const(s->buttons)) {
        b->hide();
        b->setObjectName(QString());
        s->items->removeWidget(b);
        b->disconnect(this);
        b->deleteLater();
    }
    s->buttons.clear();
    focus_->refresh();
}

void ToolPanel::clear()
{
    for (int i = 0; i < sections_.size(); ++i)
        clearItems(i);
    for (const Section& s : std::as_const(sections_)) {
        for (QWidget* w : {static_cast<QWidget*>(s.header), s.body}) {
            w->hide();
            w->setObjectName(QString());
            sectionsLayout_->removeWidget(w);
            w->disconnect(this);
            w->deleteLater();
        }
    }
    sections_.clear();
    focus_->refresh();
}

int ToolPanel::itemCount(int section) const
{
    const Section* s = find(section);
    return s ? int(s->buttons.size()) : 0;
}

QString ToolPanel::sectionCaption(int section) const
{
    const Section* s = find(section);
    return s ? s->header->text() : QString();
}

bool ToolPanel::isCollapsed(int section) const
{
    const Section* s = find(section);
    return s && s->collapsed;
}

void ToolPanel::setCollapsed(int section, bool collapsed)
{
    Section* s = find(section);
    if (!s)
        return;
    s->collapsed = collapsed;
    showSection(*s);
}

bool ToolPanel::isSectionVisible(int section) const
{
    const Section* s = find(section);
    return s && s->visible;
}

void ToolPanel::setSectionVisible(int section, bool visible)
{
    Section* s = find(section);
    if (!s)
        return;
    s->visible = visible;
    showSection(*s);
}

void ToolPanel::showSection(Section& s)
{
    s.header->setVisible(s.visible);
    s.body->setVisible(s.visible && !s.collapsed);
    if (s.collapsible)
        s.header->setArrow(s.collapsed ? FlatButton::Arrow::Collapsed : FlatButton::Arrow::Expanded);
    focus_->refresh();
}

QString ToolPanel::itemCaption(int section, int i) const
{
    const FlatButton* b = item(section, i);
    return b ? b->text() : QString();
}

bool ToolPanel::isItemEnabled(int section, int i) const
{
    // The item's own state, whether or not the whole panel is enabled now.
    const FlatButton* b = item(section, i);
    return b && b->isEnabledTo(const_cast<ToolPanel*>(this));
}

void ToolPanel::setItemEnabled(int section, int i, bool enabled)
{
    if (FlatButton* b = item(section, i)) {
        b->setEnabled(enabled);
        focus_->refresh();
    }
}

bool ToolPanel::isItemVisible(int section, int i) const
{
    const FlatButton* b = item(section, i);
    return b && !b->isHidden();
}

void ToolPanel::setItemVisible(int section, int i, bool visible)
{
    if (FlatButton* b = item(section, i)) {
        b->setVisible(visible);
        focus_->refresh();
    }
}

QAbstractButton* ToolPanel::sectionButton(int section) const
{
    const Section* s = find(section);
    return s ? s->header : nullptr;
}

QAbstractButton* ToolPanel::itemButton(int section, int i) const
{
    return item(section, i);
}

void ToolPanel::toggle(FlatButton* header)
{
    for (int i = 0; i < sections_.size(); ++i) {
        Section& s = sections_[i];
        if (s.header != header || !s.collapsible)
            continue;
        s.collapsed = !s.collapsed;
        showSection(s);
        Q_EMIT sectionToggled(i, s.collapsed);
        return;
    }
}

void ToolPanel::clicked(FlatButton* button)
{
    for (int i = 0; i < sections_.size(); ++i) {
        const auto at = sections_[i].buttons.indexOf(button);
        if (at >= 0) {
            Q_EMIT itemClicked(i, int(at));
            return;
        }
    }
}

} // namespace q::ui
