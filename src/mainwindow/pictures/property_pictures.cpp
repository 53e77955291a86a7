#include "mainwindow/pictures/property_pictures.h"

#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/pictures/image_picker.h"
#include "platform/base/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace q::mainwindow {

namespace {

const QString addHint = QStringLiteral("Add, change or remove image");

QPushButton* button(const QString& name, const QString& caption, const QString& icon, QWidget* parent)
{
    auto* b = new QPushButton(ui::themeIcon(icon), caption, parent);
    b->setObjectName(name);
    b->setToolTip(addHint);
    b->setAutoDefault(false);
    return b;
}

QToolButton* arrow(const QString& name, bool next, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(ui::themeIcon(next ? QStringLiteral("go-next") : QStringLiteral("go-previous")));
    if (b->icon().isNull())
        b->setArrowType(next ? Qt::RightArrow : Qt::LeftArrow);
    b->setIconSize(QSize(20, 20));
    b->setToolTip(next ? QStringLiteral("Next picture") : QStringLiteral("Previous picture"));
    return b;
}

using ui::BusyCursor;

QList<PropertyPictures*> viewersOf(MainContext& c)
{
    return c.window ? c.window->findChildren<PropertyPictures*>() : QList<PropertyPictures*>();
}

bool hasCurrentProperty(MainContext& c)
{
    return c.data.propertyTable.isOpen() && !c.data.propertyTable.isEmpty()
        && !c.data.propertyTable.value(QStringLiteral("ID")).isNull();
}

} // namespace

QString viewerFrameName(PictureViewer viewer)
{
    return viewer == PictureViewer::MarketInformation ? QStringLiteral("PMultiMedia2") : QStringLiteral("PMultiMedia1");
}

PropertyPictures::PropertyPictures(MainContext& c, PictureViewer which, QWidget* parent)
    : QWidget(parent), c_(c), which_(which)
{
    const bool market = which == PictureViewer::MarketInformation;
    setObjectName(viewerFrameName(which) + QStringLiteral(".viewer"));
    view_ = new PictureView(
        viewerFrameName(which) + QStringLiteral(".picture"), market ? QSize(320, 217) : QSize(377, 240), this);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(4);
    QPushButton* add = button(market ? QStringLiteral("picButton") : QStringLiteral("addimage"),
        QStringLiteral("Add Image"), QStringLiteral("insert-image"), this);
    QPushButton* del = button(market ? QStringLiteral("delimage1") : QStringLiteral("delimage"),
        market ? QStringLiteral("&Delete Image") : QStringLiteral("Delete Image"), QStringLiteral("edit-delete"), this);
    if (market) {
        down_ = arrow(QStringLiteral("picdown"), false, this);
        up_ = arrow(QStringLiteral("picup"), true, this);
        vt_ = new QPushButton(QStringLiteral("VT"), this);
        vt_->setObjectName(QStringLiteral("VTbtn"));
        vt_->setToolTip(QStringLiteral("Virtual tour"));
        vt_->setAutoDefault(false);
        vt_->hide();
        buttons->addWidget(down_);
        buttons->addWidget(up_);
    }
    buttons->addStretch(1);
    buttons->addWidget(add);
    buttons->addWidget(del);
    if (vt_)
        buttons->addWidget(vt_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(view_, 1);
    column->addLayout(buttons);

    auto run = [this](auto work) { return [this, work] { ui::guard(window(), work); }; };
    connect(add, &QPushButton::clicked, this, run([this] { BtnImageClick(c_, which_); }));
    connect(del, &QPushButton::clicked, this, run([this] {
        if (slot_ >= 0)
            deletePicture(c_, slot_);
    }));
    if (market) {
        connect(down_, &QToolButton::clicked, this, run([this] { step(false); }));
        connect(up_, &QToolButton::clicked, this, run([this] { step(true); }));
        connect(
            vt_, &QPushButton::clicked, this, run([this] { c_.commands.runHandler(QStringLiteral("vtBtnClick")); }));
    }
    follow();
}

void PropertyPictures::follow()
{
    auto later = [this] {
        if (refreshPending_)
            return;
        refreshPending_ = true;
        QTimer::singleShot(0, this, [this] {
            refreshPending_ = false;
            ui::guard(window(), [this] { refreshIfChanged(); });
        });
    };
    for (db::DataSet* ds :
        {static_cast<db::DataSet*>(&c_.data.propertyTable), static_cast<db::DataSet*>(&c_.data.housepic)}) {
        connect(ds, &db::DataSet::scrolled, this, later);
        connect(ds, &db::DataSet::rowsChanged, this, later);
    }
    later();
}

QString PropertyPictures::state() const
{
    db::Table& property = c_.data.propertyTable;
    db::Table& housepic = c_.data.housepic;
    QStringList parts;
    parts << (property.isOpen() && !property.isEmpty() ? property.value(QStringLiteral("ID")).toText() : QString());
    parts << (property.isOpen() && !property.isEmpty() ? property.value(QStringLiteral("ONWEB")).toText() : QString());
    parts << pictureSlots(housepic, pictureSlotCount + 1);
    const bool row = housepic.isOpen() && !housepic.isEmpty();
    parts << (row ? housepic.value(QStringLiteral("SNAME")).toText() : QString());
    parts << (row ? housepic.value(QStringLiteral("VT")).toText() : QString());
    return parts.join(QChar(0x1f));
}

void PropertyPictures::refreshIfChanged()
{
    if (state() != shownState_)
        showFirst();
}

void PropertyPictures::showEmpty(int slot)
{
    view_->clear();
    slot_ = slot;
}

void PropertyPictures::showFirst(bool stamped)
{
    shownState_ = state();
    db::Table& housepic = c_.data.housepic;
    const bool row = hasCurrentProperty(c_) && housepic.isOpen() && !housepic.isEmpty();
    if (vt_) {
        vt_->setVisible(row && !housepic.value(QStringLiteral("VT")).isNull());
        vt_->setEnabled(c_.commands.isConnected(QStringLiteral("vtBtnClick")));
    }
    if (!row) {
        showEmpty(-1);
        return;
    }
    const QString root = c_.session.NetDrive;
    const QString stored = housepic.value(QStringLiteral("NAME")).toText();
    // A picture 1 that cannot be shown leaves the frame empty, but it is still the picture that Delete removes.
    const int slot = stored.trimmed().isEmpty() ? -1 : 0;
    const QString first = resolvePicture(stored, root);
    if (!isShowable(first)) {
        showEmpty(slot);
        return;
    }
    QString shown = first;
    if (stamped) {
        const QString copy = resolvePicture(housepic.value(QStringLiteral("SNAME")).toText(), root);
        if (!copy.isEmpty())
            shown = copy;
    }
    BusyCursor busy;
    view_->clear();
    if (!view_->setFile(shown)) {
        showEmpty(slot);
        return;
    }
    slot_ = 0;
    if (which_ == PictureViewer::MarketInformation && c_.data.propertyTable.value(QStringLiteral("ONWEB")).toBool())
        view_->setCaption(onWebCaption());
}

void PropertyPictures::step(bool up)
{
    const QStringList slots = pictureSlots(c_.data.housepic);
    const QList<int> filled = filledSlots(slots);
    if (filled.isEmpty())
        return;
    number_ = stepPicture(number_, static_cast<int>(filled.size()), up);
    const int slot = filled.at(number_ - 1);
    BusyCursor busy;
    // The caption stays as it was; only the picture changes.
    const PictureCaption caption = view_->caption();
    view_->setFile(resolvePicture(slots.at(slot), c_.session.NetDrive));
    view_->setCaption(caption);
    slot_ = slot;
}

void PropertyPictures::showStamped(const QString& resolvedPath, const PictureCaption& caption)
{
    view_->setFile(resolvedPath);
    view_->setCaption(caption);
    slot_ = 0;
    shownState_ = state();
}

void attachPictureViewers(MainContext& c)
{
    if (!c.window)
        return;
    for (PictureViewer which : {PictureViewer::MarketInformation, PictureViewer::WindowCard}) {
        const QString name = viewerFrameName(which);
        QWidget* frame = nullptr;
        // The first frame of that name that is not a dialog's (the gallery and the picker have their own).
        for (QWidget* w : c.window->findChildren<QWidget*>(name))
            if (!qobject_cast<QDialog*>(w->window()) || w->window() == c.window) {
                frame = w;
                break;
            }
        if (!frame || frame->findChild<PropertyPictures*>())
            continue;
        auto* viewer = new PropertyPictures(c, which, frame);
        QLayout* layout = frame->layout();
        if (!layout) {
            layout = new QVBoxLayout(frame);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        layout->addWidget(viewer);
    }
}

void SetImage(MainContext& c)
{
    for (PropertyPictures* v : viewersOf(c))
        v->showFirst();
}

bool Flagimage(MainContext& c, bool sold)
{
    db::Table& housepic = c.data.housepic;
    if (!hasCurrentProperty(c) || !housepic.isOpen() || housepic.isEmpty())
        return false;
    const QString stored = housepic.value(QStringLiteral("NAME")).toText();
    const QString source = resolvePicture(stored, c.session.NetDrive);
    if (!isShowable(source))
        return false;
    const PictureCaption caption = stampCaption(sold);
    const QImage picture = readPicture(source);
    // The copy is written beside the file as this workstation reaches it, and its path stored as picture 1's
    // is, so that every workstation finds it again as it finds picture 1.
    const QFileInfo info(source);
    const QString target = joinPath(info.absolutePath(), QStringLiteral("S") + info.fileName());
    bool written = false;
    if (!picture.isNull()) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (stampPicture(picture, caption).save(&buffer, "JPG", 25)) {
            try {
                writeFileAtomically(target, bytes);
                written = true;
            } catch (const std::exception&) {
            }
        }
    }
    if (!written) {
        ui::showError(c.window, QStringLiteral("Writing jpg file failed"));
        return false;
    }
    housepic.edit();
    housepic.setValue(QStringLiteral("SNAME"), stampedName(stored));
    housepic.post();
    for (PropertyPictures* v : viewersOf(c))
        if (v->which() == PictureViewer::MarketInformation)
            v->showStamped(source, caption);
    return true;
}

void BtnImageClick(MainContext& c, PictureViewer from)
{
    if (!hasCurrentProperty(c))
        return;
    db::Table& property = c.data.propertyTable;
    TImageOpenDlg picker(c, c.window);
    picker.setWindowTitle(QStringLiteral("Image of ") + property.value(QStringLiteral("NUMBER")).toText().trimmed()
        + u' ' + property.value(QStringLiteral("STREET")).toText());
    picker.ImageTarget
        = from == PictureViewer::MarketInformation ? QStringLiteral("PROPERTY") : QStringLiteral("WINDOW CARD");
    ui::prompts().exec(&picker);

    db::Table& housepic = c.data.housepic;
    housepic.refresh();
    if (housepic.isEmpty())
        return;
    const QString first = resolvePicture(housepic.value(QStringLiteral("NAME")).toText(), c.session.NetDrive);
    if (first.isEmpty())
        return;
    if (!property.value(QStringLiteral("HAVEIMAGE")).toBool()) {
        property.edit();
        property.setValue(QStringLiteral("HAVEIMAGE"), true);
        property.post();
    }
    for (PropertyPictures* v : viewersOf(c))
        v->showFirst(true);
}

void deletePicture(MainContext& c, int slot)
{
    db::Table& housepic = c.data.housepic;
    if (!hasCurrentProperty(c) || !housepic.isOpen() || housepic.isEmpty() || slot < 0 || slot > pictureSlotCount)
        return;
    // NAME20 is never filled by the program, but one filled elsewhere closes up like the others.
    const QStringList before = pictureSlots(housepic, pictureSlotCount + 1);
    QStringList slots = before;
    slots[slot].clear();
    const QStringList after = compacted(slots);
    c.data.db().transact([&] {
        housepic.edit();
        for (int i = 0; i < after.size(); ++i)
            if (after.at(i) != before.at(i))
                housepic.setValue(slotField(i), after.at(i));
        if (after.first() != before.first())
            housepic.setValue(QStringLiteral("SNAME"), Value()); // the stamp was of the picture that went
        housepic.post();
        if (after.first().isEmpty()) {
            c.data.propertyTable.edit();
            c.data.propertyTable.setValue(QStringLiteral("HAVEIMAGE"), false);
            c.data.propertyTable.post();
        }
    });
    for (PropertyPictures* v : viewersOf(c))
        v->showFirst();
}

} // namespace q::mainwindow
