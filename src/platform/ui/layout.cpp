#include "platform/ui/layout.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>

namespace q::ui {

Item::Item(const Form& form) : layout_(form.layout())
{
}
Item::Item(const Row& row) : layout_(row.layout())
{
}
Item::Item(const Column& column) : layout_(column.layout())
{
}
Item::Item(const Group& group) : widget_(group.box())
{
}
Item::Item(const Buttons& buttons) : layout_(buttons.layout())
{
}

void Item::addTo(QBoxLayout* box) const
{
    if (widget_)
        box->addWidget(widget_);
    else if (layout_)
        box->addLayout(layout_);
    else if (stretch_)
        box->addStretch(stretch_);
    else if (spacing_)
        box->addSpacing(spacing_);
}

Form::Form(std::initializer_list<std::pair<QString, Item>> rows) : layout_(new QFormLayout)
{
    layout_->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout_->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    layout_->setHorizontalSpacing(10);
    layout_->setVerticalSpacing(8);
    for (const auto& [label, item] : rows) {
        if (label.isEmpty()) {
            if (item.widget())
                layout_->addRow(item.widget());
            else if (item.layout())
                layout_->addRow(item.layout());
            continue;
        }
        auto* l = new QLabel(label);
        if (item.widget()) {
            l->setBuddy(item.widget());
            if (!item.widget()->objectName().isEmpty())
                l->setObjectName(item.widget()->objectName() + QStringLiteral("Label"));
            layout_->addRow(l, item.widget());
        } else if (item.layout()) {
            layout_->addRow(l, item.layout());
        }
    }
}

Row::Row(std::initializer_list<Item> items) : layout_(new QHBoxLayout)
{
    layout_->setSpacing(8);
    for (const Item& i : items)
        i.addTo(layout_);
}

Column::Column(std::initializer_list<Item> items) : layout_(new QVBoxLayout)
{
    layout_->setSpacing(10);
    for (const Item& i : items)
        i.addTo(layout_);
}

Group::Group(const QString& title, const Item& content) : box_(new QGroupBox(title))
{
    // Named after its title ("Quick selection" is "QuickSelectionGroup"), as every widget has a name.
    QString name;
    for (const QString& word : title.split(u' ', Qt::SkipEmptyParts))
        for (QChar c : QString(word.left(1).toUpper() + word.mid(1)))
            if (c.isLetterOrNumber())
                name.append(c);
    box_->setObjectName(name + QStringLiteral("Group"));
    if (content.layout())
        box_->setLayout(content.layout());
    else if (content.widget()) {
        auto* l = new QVBoxLayout;
        l->addWidget(content.widget());
        box_->setLayout(l);
    }
}

Buttons::Buttons(std::initializer_list<QAbstractButton*> buttons) : layout_(new QHBoxLayout)
{
    layout_->setSpacing(8);
    layout_->addStretch(1);
    for (QAbstractButton* b : buttons) {
        b->setMinimumWidth(88);
        layout_->addWidget(b);
    }
}

QLabel* banner(const QString& title, const QString& purpose)
{
    auto* l = new QLabel(QStringLiteral("<div style='font-size:15pt; font-weight:600'>%1</div><div>%2</div>")
                             .arg(title.toHtmlEscaped(), purpose.toHtmlEscaped()));
    l->setObjectName(QStringLiteral("header"));
    l->setStyleSheet(QStringLiteral("QLabel#header { background: #2f6fb5; color: white; padding: 14px 16px; }"));
    return l;
}

void setLayout(QWidget* widget, const Item& root)
{
    QLayout* l = root.layout();
    if (!l) {
        auto* box = new QVBoxLayout;
        root.addTo(box);
        l = box;
    }
    l->setContentsMargins(16, 16, 16, 16);
    widget->setLayout(l);
}

QLabel* heading(const QString& text)
{
    auto* l = new QLabel(text);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace q::ui
