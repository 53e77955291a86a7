#include "data_exchange/upload/upload_window.h"

#include "data_exchange/feeds/feed_state.h"
#include "data_exchange/upload/upload_package.h"
#include "foundation/dataroot.h"
#include "foundation/services.h"
#include "foundation/text/strings.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/pages/display.h"
#include "mainwindow/pages/rules/agency_fields.h"
#include "mainwindow/pictures/picture_files.h"
#include "mainwindow/window/placement.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/base/textfile.h"
#include "platform/net/ftp.h"
#include "platform/ui/application.h"
#include "platform/ui/binding.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

namespace q::data_exchange {

namespace {

const char* const pricingCaptions[pricingCount]
    = {"Fixed", "Offers", "EOI", "Range", "Auction", "Tender", "Offers from"};
constexpr QSize thumbnailSize {72, 54};

void setAndPost(db::DataSet& ds, const QString& field, const Value& value)
{
    if (!ds.isEditing())
        ds.edit();
    ds.setValue(field, value);
    ds.post();
}

QComboBox* pickBox(const QString& name)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setEditable(false);
    box->setMinimumContentsLength(14);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

// The box's items replaced by the list, all of them shown when it drops down, and the value when it is one of them.
void fillPickBox(QComboBox* box, const QStringList& items, const QString& value)
{
    box->clear();
    box->addItems(items);
    box->setMaxVisibleItems(std::max<int>(10, static_cast<int>(items.size())));
    box->setCurrentIndex(value.isEmpty() ? -1 : box->findText(value, Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

QString typeOf(const mainwindow::MainData& d)
{
    return d.propertyTable.value(QStringLiteral("PROPTYPE")).toText().toUpper();
}

} // namespace

TQORVADotComDlg::TQORVADotComDlg(mainwindow::MainContext& c, const UploadMode& mode, QWidget* parent)
    : QDialog(parent), c_(c), mode_(mode), property_(std::make_unique<ui::Binder>(c.data.propertyTable)),
      notes_(std::make_unique<ui::Binder>(c.data.NoteTable)), admin_(std::make_unique<ui::Binder>(c.data.admintable)),
      agency_(std::make_unique<ui::Binder>(c.data.AgencyTable)), state_(new QComboBox),
      styleLabel_(new QLabel(QStringLiteral("Style"))), style_(new ui::DropDownBox), walls_(pickBox("Walls")),
      roof_(pickBox("Roof")), suburb_(new QComboBox), suppress_(new QCheckBox(QStringLiteral("Suppress address"))),
      land_(new QLineEdit), sqm_(new QRadioButton(QStringLiteral("SqM"))),
      hectares_(new QRadioButton(QStringLiteral("Hectares"))), header_(nullptr), description_(nullptr),
      listingRep_(pickBox("venrep")), sellingRep_(pickBox("Sellrep")), progress_(new QProgressBar),
      status1_(new QLabel), status2_(new QLabel),
      submit_(new QPushButton(ui::themeIcon(QStringLiteral("document-send")), QStringLiteral("Submit"))),
      cancel_(new QPushButton(ui::themeIcon(QStringLiteral("dialog-cancel")), QStringLiteral("Cancel")))
{
    setObjectName(QStringLiteral("QORVADotComDlg"));
    setWindowTitle(QStringLiteral("Submission"));
    // The address
    ui::Binder& p = *property_;
    auto* unit = new QLineEdit;
    auto* number = new QLineEdit;
    // The numbers are stored right-aligned in 10 characters and shown without their padding.
    const auto numberBox = [this, &p](QLineEdit* box, const QString& field, const QString& name) {
        box->setObjectName(name);
        box->setMaxLength(10);
        box->setMaximumWidth(90);
        p.custom(field, box, [box](const Value& v) { box->setText(foundation::UnpadNumber(v.toText())); });
        connect(box, &QLineEdit::textEdited, this, [&p, field](const QString& typed) {
            ui::guard(nullptr, [&] { p.edited(field, Value(foundation::PadLeft(upperAscii(typed).trimmed(), 10))); });
        });
    };
    numberBox(unit, QStringLiteral("UNIT"), QStringLiteral("Unit"));
    numberBox(number, QStringLiteral("NUMBER"), QStringLiteral("Number"));
    QLineEdit* street = p.text(QStringLiteral("STREET"), QStringLiteral("Street"), ui::LetterCase::Upper);
    suburb_->setObjectName(QStringLiteral("suburb"));
    suburb_->setEditable(true);
    suburb_->setInsertPolicy(QComboBox::NoInsert);
    suburb_->setMaxVisibleItems(20);
    suburb_->setMinimumContentsLength(18);
    ui::forceCase(suburb_->lineEdit(), ui::LetterCase::Upper);
    p.custom(QStringLiteral("SUBURB"), suburb_,
        [this](const Value& v) { suburb_->setEditText(foundation::CleanSuburb(v.toText())); });
    // What a person picks or types is stored whole (a picked line keeps its state and postcode); the box shows
    // it cleaned once it is left.
    const auto suburbChange = [this, &p] {
        const QString typed = suburb_->currentText();
        ui::guard(this, [&] { p.edited(QStringLiteral("SUBURB"), Value(typed)); });
        suburb_->setEditText(foundation::CleanSuburb(typed));
    };
    connect(suburb_, &QComboBox::activated, this, suburbChange);
    connect(suburb_->lineEdit(), &QLineEdit::editingFinished, this, [this, suburbChange] {
        if (suburb_->lineEdit()->isModified()) {
            suburb_->lineEdit()->setModified(false);
            suburbChange();
        }
    });
    state_->setObjectName(QStringLiteral("State"));
    state_->addItems(uploadStates);
    suppress_->setObjectName(QStringLiteral("SuppressAddress"));

    // The property
    style_->setObjectName(QStringLiteral("StyleBox"));
    style_->setEditable(false);
    style_->setMinimumContentsLength(18);
    styleLabel_->setObjectName(QStringLiteral("StyleLabel"));
    styleLabel_->setBuddy(style_);
    connect(style_, &QComboBox::activated, this, [this] { styleChosen_ = true; });
    connect(walls_, &QComboBox::activated, this, [this] { wallsChosen_ = true; });
    connect(roof_, &QComboBox::activated, this, [this] { roofChosen_ = true; });
    QLineEdit* bed = p.text(QStringLiteral("BED"), QStringLiteral("Bed"));
    QLineEdit* bath = p.text(QStringLiteral("BATH"), QStringLiteral("Bath"));
    for (QLineEdit* e : {bed, bath})
        e->setMaximumWidth(60);
    land_->setObjectName(QStringLiteral("LandArea"));
    land_->setMaximumWidth(120);
    land_->setAlignment(Qt::AlignRight);
    sqm_->setObjectName(QStringLiteral("RadioButton1"));
    hectares_->setObjectName(QStringLiteral("RadioButton2"));
    connect(sqm_, &QRadioButton::clicked, this, [this] { showLandArea(false); });
    connect(hectares_, &QRadioButton::clicked, this, [this] { showLandArea(true); });

    // The text
    header_ = admin_->text(QStringLiteral("WINCARD TITLE"), QStringLiteral("Header"));
    header_->setMaxLength(50);
    connect(header_, &QLineEdit::editingFinished, this, [this] { uploadHeadline_ = uploadHeadline(header_->text()); });
    description_ = notes_->memo(QStringLiteral("PROPERTY NOTES"), QStringLiteral("Description"));
    description_->setMinimumHeight(110);
    // At most 2000 characters, as the site takes them.
    connect(description_, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = description_->toPlainText();
        if (t.size() > 2000) {
            QTextCursor cursor = description_->textCursor();
            description_->setPlainText(t.left(2000));
            cursor.movePosition(QTextCursor::End);
            description_->setTextCursor(cursor);
        }
    });

    // The prices
    QLineEdit* listed = p.money(QStringLiteral("REDUCTION"), QStringLiteral("ListedValue"));
    QLineEdit* low = p.money(QStringLiteral("PRICELOW"), QStringLiteral("PriceLow"));
    QLineEdit* high = p.money(QStringLiteral("PRICEHIGH"), QStringLiteral("PriceHigh"));
    QLineEdit* sale = p.money(QStringLiteral("SALE"), QStringLiteral("SaleValue"));
    for (QLineEdit* e : {listed, low, high, sale}) {
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(130);
    }
    auto* methods = new QWidget;
    auto* methodGrid = new QGridLayout(methods);
    methodGrid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < pricingCount; ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(pricingCaptions[i]));
        box->setObjectName(QStringLiteral("PM%1").arg(i + 1));
        connect(box, &QCheckBox::clicked, this, [this, i](bool checked) { PMClick(i, checked); });
        pricing_[static_cast<size_t>(i)] = box;
        methodGrid->addWidget(box, i / 3, i % 3);
    }
    ui::DateBox* soldDate = p.date(QStringLiteral("SOLD"), QStringLiteral("SaleDate"));
    ui::DateBox* unconditional = p.date(QStringLiteral("UNDEROFF"), QStringLiteral("Unconditional"));
    ui::DateBox* expiry = agency_->date(QStringLiteral("LISTING EXPIRE"), QStringLiteral("ExpiryDate"));
    for (ui::DateBox* box : {soldDate, unconditional, expiry}) {
        ui::offerCalendar(box);
        box->setMaximumWidth(130);
    }

    // The representatives
    connect(listingRep_, &QComboBox::activated, this, [this](int i) { repChosen(false, i); });
    connect(sellingRep_, &QComboBox::activated, this, [this](int i) { repChosen(true, i); });

    // The pictures
    auto* pictures = new QWidget;
    auto* pictureGrid = new QGridLayout(pictures);
    pictureGrid->setContentsMargins(0, 0, 0, 0);
    pictureGrid->setSpacing(4);
    for (int i = 0; i < mainwindow::pictureSlotCount; ++i) {
        auto* t = new QLabel;
        t->setObjectName(QStringLiteral("Picture%1").arg(i + 1));
        t->setFixedSize(thumbnailSize);
        t->setAlignment(Qt::AlignCenter);
        t->setFrameShape(QFrame::StyledPanel);
        thumbnails_.append(t);
        pictureGrid->addWidget(t, i / 10, i % 10);
    }

    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    auto* statusBar = new QStatusBar;
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setSizeGripEnabled(false);
    status1_->setObjectName(QStringLiteral("StatusPanel1"));
    status2_->setObjectName(QStringLiteral("StatusPanel2"));
    status1_->setMinimumWidth(150);
    status2_->setMinimumWidth(180);
    for (QLabel* panel : {status1_, status2_})
        panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    statusBar->addWidget(status1_);
    statusBar->addWidget(status2_, 1);

    submit_->setObjectName(QStringLiteral("BitBtn2"));
    cancel_->setObjectName(QStringLiteral("BitBtn1"));
    submit_->setDefault(true);
    connect(submit_, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { BitBtn2Click(); }); });
    connect(cancel_, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { BitBtn1Click(); }); });
    closer_.setObjectName(QStringLiteral("Timer1"));
    closer_.setSingleShot(true);
    closer_.setInterval(2000);
    connect(&closer_, &QTimer::timeout, this, [this] {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        accept();
    });

    auto* landRow = new QWidget;
    ui::setLayout(landRow, ui::Row {land_, sqm_, hectares_, ui::Stretch {}});
    landRow->layout()->setContentsMargins(0, 0, 0, 0);
    auto* rooms = new QWidget;
    ui::setLayout(rooms, ui::Row {bed, new QLabel(QStringLiteral("Bathrooms")), bath, ui::Stretch {}});
    rooms->layout()->setContentsMargins(0, 0, 0, 0);
    auto* numbers = new QWidget;
    ui::setLayout(numbers, ui::Row {unit, new QLabel(QStringLiteral("Number")), number, ui::Stretch {}});
    numbers->layout()->setContentsMargins(0, 0, 0, 0);
    auto* range = new QWidget;
    ui::setLayout(range, ui::Row {low, new QLabel(QStringLiteral("To")), high, ui::Stretch {}});
    range->layout()->setContentsMargins(0, 0, 0, 0);

    // One form, so that the style's label, whose text follows the kind of property, lines up with the others.
    auto* details = new QFormLayout;
    details->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    details->addRow(styleLabel_, style_);
    details->addRow(QStringLiteral("Walls"), walls_);
    details->addRow(QStringLiteral("Roof"), roof_);
    details->addRow(QStringLiteral("Bedrooms"), rooms);
    details->addRow(QStringLiteral("Land area"), landRow);
    auto* left = new QWidget;
    ui::setLayout(left,
        ui::Column {
            ui::Group {QStringLiteral("Address"),
                ui::Form {{QStringLiteral("Unit"), numbers}, {QStringLiteral("Street"), street},
                    {QStringLiteral("Suburb"), suburb_}, {QStringLiteral("State"), state_}, {QString(), suppress_}}},
            ui::Group {QStringLiteral("Property"), ui::Column {details}},
            ui::Group {QStringLiteral("Representatives"),
                ui::Form {{QStringLiteral("Listing rep"), listingRep_}, {QStringLiteral("Selling rep"), sellingRep_}}},
            ui::Stretch {}});
    auto* right = new QWidget;
    ui::setLayout(right,
        ui::Column {ui::Group {QStringLiteral("Advertisement"),
                        ui::Form {{QStringLiteral("Header"), header_}, {QStringLiteral("Description"), description_}}},
            ui::Group {QStringLiteral("Price"),
                ui::Form {{QStringLiteral("Listed value"), listed}, {QStringLiteral("Price range"), range},
                    {QStringLiteral("Pricing method"), methods}, {QStringLiteral("Expiry date"), expiry}}},
            ui::Group {QStringLiteral("Sale"),
                ui::Form {{QStringLiteral("Sale value"), sale}, {QStringLiteral("Date"), soldDate},
                    {QStringLiteral("Unconditional"), unconditional}}},
            ui::Stretch {}});
    for (QWidget* w : {left, right})
        w->layout()->setContentsMargins(0, 0, 0, 0);
    styleLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* body = new QWidget;
    ui::setLayout(body,
        ui::Column {ui::Row {left, right}, ui::Group {QStringLiteral("Pictures"), ui::Row {pictures, ui::Stretch {}}},
            progress_, ui::Row {ui::Stretch {}, submit_, cancel_}});
    body->layout()->setContentsMargins(12, 12, 12, 8);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->setSpacing(0);
    whole->addWidget(body, 1);
    whole->addWidget(statusBar);

    // FormShow: the caption says what the submission does.
    setWindowTitle(uploadCaption(mode_));
    submit_->setText(submitCaption(mode_));

    ui::guard(this, [this] { FormCreate(); });
}

TQORVADotComDlg::~TQORVADotComDlg() = default;

void TQORVADotComDlg::FormCreate()
{
    mainwindow::MainData& d = c_.data;
    db::DataSet& P = d.propertyTable;
    const foundation::DataRoot root(c_.session.NetDrive);

    // 1. Land area, in square metres to start with.
    const mainwindow::AreaBoxes areas
        = mainwindow::areaBoxes(P.value(QStringLiteral("AREA")), P.value(QStringLiteral("LAND AREA")));
    landSqm_ = landAreaText(areas.land.text);
    landHectares_ = landAreaText(areas.hectares.text);
    showLandArea(false);

    // 2. The pricing method.
    PMClick(static_cast<int>(pricingOf(P.value(QStringLiteral("PRICELOW")), P.value(QStringLiteral("PRICEHIGH")),
                P.value(QStringLiteral("CLASS")).toText())),
        true);

    // 3. The representatives.
    showRepresentatives();

    // 4. Suburb and state. A pick list that cannot be read is said; the boxes after it stay unfilled.
    const auto list
        = [&root](const QString& name) { return readTextLines(root.path(QStringLiteral("text files/") + name)); };
    QStringList suburbs = list(QStringLiteral("Suburbs.txt"));
    suburbs.sort(Qt::CaseInsensitive);
    const QString stored = P.value(QStringLiteral("SUBURB")).toText();
    suburb_->clear();
    suburb_->addItems(suburbs);
    suburb_->setEditText(foundation::CleanSuburb(stored));
    state_->setCurrentText(stateOfPostcode(postcodeOf(stored)));

    // 5. The style, by the kind of property.
    const StyleKind kind = styleKindOf(typeOf(d));
    styleLabel_->setText(kind.label);
    QString styleValue;
    if (kind.source == StyleKind::Style)
        styleValue = P.value(QStringLiteral("STYLE")).toText();
    else if (kind.source == StyleKind::LandUse)
        styleValue = d.farmtable.isEmpty() ? QString() : d.farmtable.value(QStringLiteral("LANDUSE")).toText();
    const QStringList styles = list(kind.listFile);
    fillPickBox(style_, styles, kind.source == StyleKind::None ? QString() : pickedValue(styleValue, styles));

    // 6. Walls and roof.
    const WallsAndRoof materials = splitConstruction(P.value(QStringLiteral("CONSTRUCTION")).toText());
    storedWalls_ = materials.walls;
    storedRoof_ = materials.roof;
    const QStringList walls = list(QStringLiteral("QORVAWalls.TXT"));
    fillPickBox(walls_, walls, pickedValue(materials.walls, walls, false));
    const QStringList roofs = list(QStringLiteral("QORVAroof.TXT"));
    fillPickBox(roof_, roofs, pickedValue(materials.roof, roofs, false));

    // 7. The headline.
    uploadHeadline_ = uploadHeadline(header_->text());

    // 8. The pictures, by their names upper-cased.
    const QStringList slots = mainwindow::pictureSlots(d.housepic);
    pictures_.clear();
    for (int i = 0; i < mainwindow::pictureSlotCount; ++i) {
        const QString name = slots.value(i);
        const QString file = name.isEmpty() ? QString() : mainwindow::resolvePicture(name, c_.session.NetDrive);
        pictures_.append({name.toUpper(), file});
        QLabel* t = thumbnails_.at(i);
        t->setToolTip(name.isEmpty() ? QString() : QFileInfo(normalSlashes(name.toUpper())).fileName());
        const QImage image = file.isEmpty() ? QImage() : mainwindow::readPicture(file, thumbnailSize);
        if (image.isNull())
            t->setPixmap(QPixmap());
        else
            t->setPixmap(QPixmap::fromImage(
                image.scaled(thumbnailSize - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
}

void TQORVADotComDlg::PMClick(int box, bool on)
{
    // At most one method: ticking one clears the others.
    for (int i = 0; i < pricingCount; ++i)
        pricing_[static_cast<size_t>(i)]->setChecked(i == box && on);
}

void TQORVADotComDlg::showLandArea(bool hectares)
{
    land_->setText(hectares ? landHectares_ : landSqm_);
    hectares_->setChecked(hectares);
    sqm_->setChecked(!hectares);
}

void TQORVADotComDlg::showRepresentatives()
{
    mainwindow::MainData& d = c_.data;
    db::Database& db = d.db();
    const qint64 branch = c_.session.CurrentBranch;
    const Value listingId = d.AgencyTable.isEmpty() ? Value() : d.AgencyTable.value(QStringLiteral("REPID"));
    const bool found = !listingId.isNull()
        && db.scalar(QStringLiteral("SELECT COUNT(*) FROM reps WHERE REPID = ?"), {listingId}).toInteger() > 0;
    if (!found) {
        // The listing is taken to be the working branch's, as "Our property" makes it.
        mainwindow::ourProperty(d, mainwindow::agencySlots().at(0), static_cast<int>(branch));
        madeBranchListing_ = true;
    }
    for (QComboBox* box : {listingRep_, sellingRep_}) {
        box->clear();
        box->setToolTip(QString());
        db::Statement s = db.prepare(QStringLiteral(
            "SELECT REPID, REP FROM reps WHERE AGENTID = ? AND REP IS NOT NULL ORDER BY AGENTID, rowid"));
        s.bind(1, Value(branch));
        while (s.step())
            box->addItem(s.value(1).toText(), s.value(0).toInteger());
        box->setCurrentIndex(-1);
    }
    if (!found) {
        showListingRepHint();
        return;
    }
    const auto show = [&db](QComboBox* box, const Value& repId) {
        if (repId.isNull())
            return;
        int i = box->findData(repId.toInteger());
        if (i < 0) {
            // A salesperson of another branch still shows, so that the listing keeps him unless changed.
            const QString name = mainwindow::repName(db, repId);
            if (name.isEmpty())
                return;
            box->addItem(name, repId.toInteger());
            i = box->count() - 1;
        }
        box->setCurrentIndex(i);
    };
    show(listingRep_, listingId);
    show(sellingRep_, d.AgencyTable.value(QStringLiteral("SELLREPID")));
    showListingRepHint();
}

void TQORVADotComDlg::showListingRepHint()
{
    // The document names the listing rep only when he is one of the own agency's.
    const QVariant repId = listingRep_->currentData();
    const bool own = repId.isValid()
        && c_.data.db()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM reps WHERE REPID = ? AND AGENTID = 0"),
                    {Value(repId.toLongLong())})
                .toInteger()
            > 0;
    listingRep_->setToolTip(!repId.isValid() || own
            ? QStringLiteral("Note this rep is always the one submitted along with the sale and listing")
            : QStringLiteral("This rep is not one of the own agency's: the listing is submitted without a rep"));
}

void TQORVADotComDlg::repChosen(bool selling, int index)
{
    QComboBox* box = selling ? sellingRep_ : listingRep_;
    // The salesperson of the row picked, by his key: a namesake elsewhere is someone else.
    const QVariant repId = box->itemData(index);
    if (!repId.isValid())
        return;
    ui::guard(this, [&] {
        setAndPost(c_.data.AgencyTable, selling ? QStringLiteral("SELLREPID") : QStringLiteral("REPID"),
            Value(repId.toLongLong()));
    });
    if (!selling)
        showListingRepHint();
}

UploadValues TQORVADotComDlg::values() const
{
    UploadValues v;
    v.mode = mode_;
    v.style = style_->currentText();
    v.walls = walls_->currentText();
    v.roof = roof_->currentText();
    v.suburb = suburb_->currentText();
    v.state = state_->currentText();
    v.landArea = landAreaText(land_->text());
    v.hectares = hectares_->isChecked();
    v.suppressAddress = suppress_->isChecked();
    for (int i = 0; i < pricingCount; ++i)
        v.pricing[static_cast<size_t>(i)] = pricing_[static_cast<size_t>(i)]->isChecked();
    v.headline = uploadHeadline(header_->text());
    v.description = description_->toPlainText();
    v.pictures = pictures_;
    return v;
}

void TQORVADotComDlg::status(int panel, const QString& text)
{
    (panel == 1 ? status1_ : status2_)->setText(text);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TQORVADotComDlg::BitBtn2Click()
{
    if (busy_ || closer_.isActive())
        return;
    mainwindow::MainData& d = c_.data;
    for (ui::Binder* b : {property_.get(), notes_.get(), admin_.get(), agency_.get()})
        b->flush();
    for (db::DataSet* ds : {static_cast<db::DataSet*>(&d.propertyTable), static_cast<db::DataSet*>(&d.NoteTable),
             static_cast<db::DataSet*>(&d.admintable), static_cast<db::DataSet*>(&d.AgencyTable)})
        ds->postIfEditing();
    db::DataSet& P = d.propertyTable;
    const Value expiry = d.AgencyTable.isEmpty() ? Value() : d.AgencyTable.value(QStringLiteral("LISTING EXPIRE"));
    for (const std::optional<QString>& failed :
        {CheckExpiryDate(expiry, P.value(QStringLiteral("LISTED"))), CheckStyle(style_->currentText()),
            CheckSaleDetails({P.value(QStringLiteral("SALE")), P.value(QStringLiteral("SOLD")),
                P.value(QStringLiteral("UNDEROFF"))}),
            CheckRepresentatives(listingRep_->currentText(), sellingRep_->currentText())})
        if (failed) {
            ui::inform(this, *failed);
            return;
        }
    status(2, QString());
    uploadHeadline_ = uploadHeadline(header_->text());

    // The agency the upload is named for: the own agency, or the working branch once it was made the listing's.
    const QString external = madeBranchListing_
        ? d.db()
              .scalar(QStringLiteral("SELECT EXTERNALID FROM agents WHERE AGENTID = ? ORDER BY rowid LIMIT 1"),
                  {Value(c_.session.CurrentBranch)})
              .toText()
        : d.db().scalar(QStringLiteral("SELECT EXTERNALID FROM agents ORDER BY AGENTID, rowid LIMIT 1")).toText();
    const QDateTime now = q::now();
    uploadBase_ = uploadBaseName(c_.session.NetDrive, external, now);
    QDir().mkpath(QFileInfo(uploadBase_).absolutePath());
    const QString xml = uploadBase_ + QStringLiteral(".xml");
    const QString zip = uploadBase_ + QStringLiteral(".zip");

    const ListingRows rows {d.propertyTable, d.AgencyTable, d.titleTable, d.resadtable, d.farmtable, d.housepic};
    const ListingDocument document = MakeXMLfile(d.db(), rows, values(), c_.session.CurrentBranch, now, xml);
    status(1, QStringLiteral("Zipping files ....."));
    try {
        ZipTheFile(zip, xml, document.photos);
    } catch (const Error&) {
        status(1, QString());
        throw;
    }
    submissionCount_ = document.submissionCount;
    transfer();
}

bool TQORVADotComDlg::recordUpload()
{
    // Only now is the listing on the site: a failed upload leaves it unpublished, and a new submission after it
    // sends the same listing id.
    mainwindow::MainData& d = c_.data;
    try {
        d.db().transact([&] {
            setAndPost(d.propertyTable, QStringLiteral("ONWEB"), Value(mode_.OnWeb));
            if (mode_.NewListing)
                setAndPost(d.AgencyTable, QStringLiteral("SUBMISSIONCOUNT"), Value(submissionCount_));
        });
        return true;
    } catch (const Error& e) {
        for (db::DataSet* ds : {static_cast<db::DataSet*>(&d.propertyTable), static_cast<db::DataSet*>(&d.AgencyTable)})
            if (ds->isEditing())
                ds->cancel();
        const QString what = mode_.OnWeb ? QStringLiteral("published") : QStringLiteral("withdrawn");
        status(2, QStringLiteral("ERROR: the listing was sent but is not marked as ") + what);
        ui::inform(this,
            QStringLiteral("The listing was sent to the site, but it could not be marked here as %1: %2\n\nSubmit "
                           "again once the cause is mended; the site then receives the same listing again.")
                .arg(what, e.message()));
        return false;
    }
}

void TQORVADotComDlg::BitBtn1Click()
{
    if (closing_)
        return;
    {
        ui::ArrowWhileAsking arrow;
        ui::prompts().message(this, QStringLiteral("Are you sure you want to cancel the upload?"), ui::Icon::Question,
            ui::Answer::Ok, ui::Answer::Ok, QStringLiteral("Cancel upload"));
    }
    if (busy_) {
        // The transfer ends at once and the window closes once it has.
        cancelled_ = true;
        if (ftp_)
            ftp_->abort();
        return;
    }
    done(QDialog::Rejected);
}

void TQORVADotComDlg::reject()
{
    BitBtn1Click();
}

void TQORVADotComDlg::closeEvent(QCloseEvent* event)
{
    if (busy_) {
        event->ignore();
        BitBtn1Click();
        return;
    }
    QDialog::closeEvent(event);
}

void TQORVADotComDlg::done(int result)
{
    if (busy_)
        return;
    closer_.stop();
    if (!closing_) {
        closing_ = true;
        ui::guard(this, [this] { writeBack(); });
    }
    QDialog::done(result);
}

void TQORVADotComDlg::writeBack()
{
    // What a person chose here goes back into the property; what the prefill could not show stays as stored.
    mainwindow::MainData& d = c_.data;
    const QString type = typeOf(d);
    const bool styleField = type.isEmpty() || type == QLatin1String("RESIDENTIAL")
        || type == QLatin1String("LIFE STYLE/HOBBY FARM") || type == QLatin1String("BUSINESS")
        || type == QLatin1String("COMMERCIAL/INDUSTRIAL");
    if (styleChosen_ && styleField)
        setAndPost(d.propertyTable, QStringLiteral("STYLE"), Value(style_->currentText()));
    if (wallsChosen_ || roofChosen_) {
        const QString walls = wallsChosen_ ? walls_->currentText() : storedWalls_;
        const QString roof = roofChosen_ ? roof_->currentText() : storedRoof_;
        setAndPost(d.propertyTable, QStringLiteral("CONSTRUCTION"), Value(walls + u'/' + roof));
    }
    d.propertyTable.postIfEditing();
    // The property gets its rural row if it has none; a land use is written only when one was picked here.
    db::DataSet& farm = d.farmtable;
    if (!farm.isOpen())
        return;
    if (farm.isEmpty())
        farm.insert();
    else if (!farm.isEditing())
        farm.edit();
    if (styleChosen_ && type == QLatin1String("RURAL"))
        farm.setValue(QStringLiteral("LANDUSE"), Value(style_->currentText()));
    farm.post();
}

void QORVAwebsub(mainwindow::MainContext& c, const mainwindow::Invocation& item)
{
    db::Database& db = c.data.db();
    const QString external
        = db.scalar(QStringLiteral("SELECT EXTERNALID FROM agents ORDER BY AGENTID, rowid LIMIT 1")).toText();
    if (!external.contains(u'-')) {
        ui::prompts().message(
            c.window, missingAgencyIdMessage(), ui::Icon::Question, ui::Answer::Cancel, ui::Answer::Cancel);
        return;
    }
    const QString name = item.action ? item.action->objectName() : QString();
    const std::optional<UploadMode> mode = uploadModeOf(name, item.tag);
    if (!mode)
        return;
    mainwindow::MainData& d = c.data;
    if (!d.propertyTable.isOpen() || d.propertyTable.isEmpty()) {
        ui::refuse(c.window, QStringLiteral("There is no property to submit: choose one in the list first."));
        return;
    }
    if (mode->NewListing) {
        if (ui::prompts().message(c.window,
                QStringLiteral("You are about to add a NEW listing to the internet. To edit details for a current "
                               "listing or to extend the listing period for a property that has been re-listed "
                               "select the edit listing option !"),
                ui::Icon::Information, ui::Answer::Ok | ui::Answer::Cancel, ui::Answer::Ok)
            != ui::Answer::Ok)
            return;
        const QString first = d.housepic.isOpen() && !d.housepic.isEmpty()
            ? d.housepic.value(QStringLiteral("NAME")).toText().trimmed()
            : QString();
        if (first.isEmpty()) {
            ui::inform(c.window,
                QStringLiteral("The internet is a visual environment. You must have an image attached to this "
                               "property to submit it to the web. This could be your company logo, if no image is "
                               "avaliable!"));
            return;
        }
    }
    TQORVADotComDlg window(c, *mode, c.window);
    mainwindow::centreOver(&window, mainwindow::mainArea(c));
    ui::prompts().exec(&window);
}

} // namespace q::data_exchange
