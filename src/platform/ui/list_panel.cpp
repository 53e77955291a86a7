#include "platform/ui/list_panel.h"

#include "platform/ui/application.h"
#include "platform/ui/flat_button.h"

#include <QBoxLayout>
#include <QLabel>

namespace q::ui {

using detail::FlatButton;

ListPanel::ListPanel(const QString& objectName, const QString& caption, QWidget* content, QWidget* parent)
    : QFrame(parent), bar_(new QWidget(this)), caption_(new QLabel(caption, bar_)),
      close_(new FlatButton(FlatButton::Look::Tool, tr("Close"), themeIcon(QStringLiteral("window-close")), bar_)),
      size_(new FlatButton(FlatButton::Look::Tool, tr("Roll up"), themeIcon(QStringLiteral("go-up")), bar_)),
      layout_(new QVBoxLayout(this))
{
    setObjectName(objectName);
    bar_->setObjectName(objectName + QStringLiteral(".bar"));
    caption_->setObjectName(objectName + QStringLiteral(".caption"));
    close_->setObjectName(objectName + QStringLiteral(".close"));
    size_->setObjectName(objectName + QStringLiteral(".size"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Plain);

    const int h = fontMetrics().height();
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    caption_->setTextFormat(Qt::PlainText);
    caption_->setMinimumWidth(h * 4);
    caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // a long caption never widens the panel
    bar_->setAutoFillBackground(true);
    bar_->setBackgroundRole(QPalette::Button);
    auto* row = new QHBoxLayout(bar_);
    row->setContentsMargins(h / 2, 2, 2, 2);
    row->setSpacing(1);
    row->addWidget(caption_, 1);
    row->addWidget(size_);
    row->addWidget(close_);
    for (FlatButton* b : {close_, size_}) {
        b->setToolTip(b->text());
        b->setFocusPolicy(Qt::TabFocus);
        b->hide();
    }
    // The bar keeps its height without its buttons.
    bar_->setMinimumHeight(close_->sizeHint().height() + 4);
    connect(close_, &QAbstractButton::clicked, this, &ListPanel::closed);
    connect(size_, &QAbstractButton::clicked, this, [this] { setRolledUp(!rolledUp_); });

    layout_->setContentsMargins(1, 1, 1, 1);
    layout_->setSpacing(0);
    layout_->addWidget(bar_);
    setContent(content);
}

void ListPanel::setContent(QWidget* content)
{
    if (content_ == content)
        return;
    delete content_.data();
    content_ = content;
    if (content) {
        layout_->addWidget(content, 1);
        content->setVisible(!rolledUp_);
    }
}

QString ListPanel::caption() const
{
    return caption_->text();
}

void ListPanel::setCaption(const QString& caption)
{
    caption_->setText(caption);
    caption_->setToolTip(caption);
}

void ListPanel::setCloseButtonVisible(bool visible)
{
    close_->setVisible(visible);
}

void ListPanel::setSizeButtonVisible(bool visible)
{
    size_->setVisible(visible);
}

void ListPanel::setRolledUp(bool rolledUp)
{
    if (rolledUp == rolledUp_)
        return;
    rolledUp_ = rolledUp;
    if (content_)
        content_->setVisible(!rolledUp);
    // Rolled up, the panel is its caption bar alone, and a layout gives its room to the others.
    setSizePolicy(sizePolicy().horizontalPolicy(), rolledUp ? QSizePolicy::Maximum : QSizePolicy::Preferred);
    size_->setIcon(themeIcon(rolledUp ? QStringLiteral("go-down") : QStringLiteral("go-up")));
    size_->setText(rolledUp ? tr("Roll down") : tr("Roll up"));
    size_->setToolTip(size_->text());
    Q_EMIT rolledUpChanged(rolledUp);
}

QAbstractButton* ListPanel::closeButton() const
{
    return close_;
}

QAbstractButton* ListPanel::sizeButton() const
{
    return size_;
}

} // namespace q::ui
