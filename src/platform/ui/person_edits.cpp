#include "platform/ui/person_edits.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

namespace q::ui {

namespace {

// The text a combo box held when the focus last came into it.
class EntryText : public QObject {
public:
    explicit EntryText(QComboBox* box) : QObject(box), box_(box), text(box->currentText())
    {
        box->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == box_ && event->type() == QEvent::FocusIn)
            text = box_->currentText();
        return false;
    }

    QComboBox* box_;
    QString text;
};

} // namespace

void onPersonEdit(QWidget* box, QObject* context, std::function<void()> edited)
{
    if (!box)
        return;
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        QObject::connect(line, &QLineEdit::textEdited, context, [edited] { edited(); });
        return;
    }
    auto* combo = qobject_cast<QComboBox*>(box);
    if (!combo)
        return;
    if (combo->lineEdit())
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, context, [edited] { edited(); });
    auto* entry = new EntryText(combo);
    QObject::connect(combo, &QComboBox::textActivated, context, [combo, entry, edited](const QString& text) {
        const bool fromList = combo->view() && combo->view()->isVisible();
        if (text == entry->text && !fromList)
            return;
        entry->text = text;
        edited();
    });
}

} // namespace q::ui
