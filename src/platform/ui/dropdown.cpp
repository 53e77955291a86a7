#include "platform/ui/dropdown.h"

#include "platform/ui/prompts.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>

namespace q::ui {

namespace {

class DropDownFilter : public QObject {
public:
    DropDownFilter(QComboBox* box, std::function<bool()> rule) : QObject(box), box_(box), rule_(std::move(rule)) { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != box_ || !opens(event))
            return false;
        bool open = false;
        guard(box_->window(), [&] { open = rule_(); });
        return !open; // swallowing the event keeps the list closed
    }

private:
    bool opens(QEvent* event) const
    {
        if (!box_->isEnabled())
            return false;
        if (event->type() == QEvent::MouseButtonPress)
            return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool alt = key->modifiers() & Qt::AltModifier;
        switch (key->key()) {
        case Qt::Key_F4:
            return !alt;
        case Qt::Key_Down:
        case Qt::Key_Up:
            return alt;
        case Qt::Key_Space:
            return !box_->isEditable();
        default:
            return false;
        }
    }

    QComboBox* box_;
    std::function<bool()> rule_;
};

} // namespace

void onDropDown(QComboBox* box, std::function<bool()> rule)
{
    box->installEventFilter(new DropDownFilter(box, std::move(rule)));
}

} // namespace q::ui
