#include "platform/ui/person_edits.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

namespace q::ui {

namespace {

// The text a combo box held when the focus last came into it, and whether its list has just been closed on a
// pick: the box tells of the pick (textActivated) only after the list is hidden.
class EntryText : public QObject {
public:
    explicit EntryText(QComboBox* box) : QObject(box), box_(box), list_(box->view()->window()), text(box->currentText())
    {
        box->installEventFilter(this);
        list_->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == box_ && event->type() == QEvent::FocusIn)
            text = box_->currentText();
        if (watched == list_ && event->type() == QEvent::Hide) {
            // A pick is told at once, while the list closes; a list closed without a pick leaves no mark.
            listClosed = true;
            QMetaObject::invokeMethod(
                this, [this] { listClosed = false; }, Qt::QueuedConnection);
        }
        return false;
    }

    QComboBox* box_;
    QObject* list_;
    QString text;
    bool listClosed = false;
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
        const bool fromList = entry->listClosed;
        entry->listClosed = false;
        // Leaving the box, Qt matches its text to the list without regard to case and may write the item's own.
        if (!fromList && text.compare(entry->text, Qt::CaseInsensitive) == 0)
            return;
        entry->text = text;
        edited();
    });
}

} // namespace q::ui
