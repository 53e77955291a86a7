#pragma once
// A list panel: a frame with a caption bar around one widget, usually a list. The caption bar can carry a close
// button, which reports closed() and leaves what follows to the owner (the panel stays as it is), and a size
// button, which rolls the panel up to its caption bar and down again.
//
// Object names, for a panel named "AdvPanel1": "AdvPanel1.caption", "AdvPanel1.close" and "AdvPanel1.size".
#include <QFrame>
#include <QPointer>

class QAbstractButton;
class QLabel;
class QBoxLayout;

namespace q::ui {

namespace detail {
class FlatButton;
} // namespace detail

class ListPanel : public QFrame {
    Q_OBJECT
public:
    ListPanel(
        const QString& objectName, const QString& caption = {}, QWidget* content = nullptr, QWidget* parent = nullptr);

    // The panel takes the widget; one set before is deleted.
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }

    QString caption() const;
    void setCaption(const QString& caption);

    // Both buttons are off until they are switched on.
    void setCloseButtonVisible(bool visible);
    void setSizeButtonVisible(bool visible);

    bool isRolledUp() const { return rolledUp_; }
    void setRolledUp(bool rolledUp);

    QAbstractButton* closeButton() const;
    QAbstractButton* sizeButton() const;

Q_SIGNALS:
    void closed();
    void rolledUpChanged(bool rolledUp);

private:
    QWidget* bar_;
    QLabel* caption_;
    detail::FlatButton* close_;
    detail::FlatButton* size_;
    QBoxLayout* layout_;
    QPointer<QWidget> content_;
    bool rolledUp_ = false;
};

} // namespace q::ui
