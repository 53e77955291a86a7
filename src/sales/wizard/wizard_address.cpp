#include "contacts_diary/people/new_record_window.h"
#include "foundation/text/strings.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/lists/default_lists.h"
#include "mainwindow/main_context.h"
#include "mainwindow/pages/page_hooks.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/text.h"
#include "platform/ui/prompts.h"
#include "sales/wizard/wizard_frame.h"
#include "sales/wizard/wizard_rules.h"
#include "sales/wizard/wizard_windows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace q::sales {

using namespace wizard_windows;

// --- the address stages

void TActwizDlg::addressStage1()
{
    AddressAtStart_ = wizardAddress_;
    newaddress_->setText(wizardAddress_);
    addressPanel_->show();
    newaddress_->setFocus();
}

void TActwizDlg::addressStage2()
{
    addressPanel_->hide();
    const QString typed = newaddress_->text().trimmed();
    if (!typed.contains(u' ')) {
        ui::showError(this, QStringLiteral("You must enter a space between the number and name"));
        // Back to the address, as typed, for the blank to be put in.
        stayAt(1);
        addressPanel_->show();
        newaddress_->setFocus();
        return;
    }
    // The address the stage began with names the current property, unless a search since found nothing: then it
    // is searched again.
    if (typed == AddressAtStart_ && currentSubject().propertyId != 0) {
        pressNext(); // the current property stays
        return;
    }
    findaddress(typed);
}

void TActwizDlg::findaddress(const QString& typed)
{
    const QString caption = windowTitle();
    const qsizetype dash = caption.indexOf(u'-');
    setWindowTitle((dash < 0 ? caption + QStringLiteral(" -") : caption.left(dash + 1)) + u' ' + typed);
    const mainwindow::EnteredAddress a = searchAddress(typed);
    db::Select st(mainwindow::propertyListColumns());
    st.from(QStringLiteral("PROPERTY P"));
    mainwindow::narrow(st, addressIs(a));
    st.orderBy(mainwindow::propertyListOrder());
    int rows = 0;
    {
        mainwindow::BusyCursor busy;
        rows = c_.lists.show({mainwindow::ListKind::Properties, st, QStringLiteral("Address - ") + typed});
    }
    if (rows > 0) {
        takeCurrentProperty();
        pressNext();
        return;
    }
    // Not on file: the new record window, with the address typed. The letters are filed for the new record
    // only once it is saved.
    auto* record = new contacts_diary::TAddrecordDlg(c_, this);
    record->setMenuBarVisible(false);
    asPlayWindow(record);
    record->setAddress(a.unit, a.number, upperAscii(a.street));
    place(record, 50, 10, 525);
    // Its Exit (or Escape) closes it unsaved: the frame lets it go and the play is back at the address.
    connect(record, &QDialog::rejected, this, [this, record] {
        if (newRecord_ != record)
            return;
        newRecord_ = nullptr;
        record->deleteLater();
        if (stage_ == 2 && play_) {
            stayAt(1);
            addressStage1();
        }
    });
    record->show();
    newRecord_ = record;
    // Back from here goes to the address typed, whatever an earlier stage left as the back step.
    setBackStep(1);
}

bool TActwizDlg::addressStage3()
{
    if (!newRecord_)
        return true;
    const mainwindow::EnteredAddress a {newRecord_->unitText().trimmed().isEmpty()
            ? QString()
            : foundation::PadLeft(newRecord_->unitText().trimmed(), 10),
        foundation::PadLeft(newRecord_->numberText().trimmed(), 10), newRecord_->streetText()};
    if (!newRecord_->SaveExit()) {
        // Refused: the window says why and stays; the play stays at the address until it is saved, and Back goes
        // to the address typed (freeing the window).
        stayAt(2);
        setBackStep(1);
        return false;
    }
    const qint64 saved = newRecord_->lastSaved().isEmpty() ? 0 : newRecord_->lastSaved().first().propertyId;
    delete newRecord_.data();
    db::Select st(mainwindow::propertyListColumns());
    st.from(QStringLiteral("PROPERTY P"));
    mainwindow::narrow(st, addressIs(a));
    st.orderBy(mainwindow::propertyListOrder());
    c_.lists.show({mainwindow::ListKind::Properties, st, QStringLiteral("Address - ") + newaddress_->text()});
    c_.data.QueryProperty.locate({QStringLiteral("ID")}, {saved});
    mainwindow::proptypeChange(c_);
    takeCurrentProperty();
    AddressAtStart_ = wizardAddress_;
    newaddress_->setText(wizardAddress_);
    return true;
}

void TActwizDlg::newaddressChange()
{
    const AddressBoxes boxes = splitTyped(newaddress_->text(), {unit_->text(), number_->text(), street_->text()});
    unit_->setText(boxes.unit);
    number_->setText(boxes.number);
    street_->setText(boxes.street);
}

void TActwizDlg::Addaddress()
{
    newaddress_->setText(joinBoxes({unit_->text(), number_->text(), street_->text()}));
}

void TActwizDlg::place(QWidget* window, int down, int right, int height)
{
    const QPoint at = frameGeometry().topLeft() + QPoint(right, down);
    window->move(at);
    // The size the window gave itself, else the one it asks for.
    QSize size = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
    if (height > 0)
        size.setHeight(height);
    // The window ends above the wizard's buttons and within the screen, so that Next stays within reach; its
    // frame is taken to be the wizard's own. Contents taller or wider than that scroll.
    const int title = geometry().top() - frameGeometry().top();
    const int border = std::max(0, frameGeometry().bottom() - geometry().bottom());
    int bottom = back_->mapToGlobal(QPoint(0, 0)).y() - 6;
    int right_edge = frameGeometry().right();
    if (const QScreen* s = screen()) {
        bottom = std::min(bottom, s->availableGeometry().bottom());
        right_edge = std::max(right_edge, s->availableGeometry().right());
    }
    const QSize room(right_edge - at.x() - 2 * border, bottom - at.y() - title - border);
    if (room.height() < 120 || room.width() < 200) {
        window->resize(size); // no room worth the name (a wizard not laid out yet): as it asks
        return;
    }
    const QSize least = window->minimumSizeHint();
    if (least.height() > room.height() || least.width() > room.width())
        scrollContents(window);
    window->resize(size.boundedTo(room));
}

} // namespace q::sales
