#include "mainwindow/pictures/gallery.h"

#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/pictures/picture_files.h"
#include "mainwindow/pictures/picture_view.h"
#include "mainwindow/pictures/pictures.h"
#include "platform/base/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"
#include "platform/ui/web_view.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSet>
#include <QStackedWidget>
#include <QTextDocument>
#include <QTextOption>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace q::mainwindow {

int nextWithPictures(const QList<bool>& hasPictures, int start, bool includeStart)
{
    const int n = static_cast<int>(hasPictures.size());
    if (n == 0)
        return -1;
    const int from = std::clamp(start, 0, n - 1);
    // One pass: every row once, the start row last when it is not the first to look at.
    const int first = includeStart ? 0 : 1;
    for (int step = first; step < first + n; ++step) {
        const int row = (from + step) % n;
        if (hasPictures.at(row))
            return row;
    }
    return -1;
}

Value gallerySalesperson(
    const Value& agentId, const Value& repId, const Value& listAgent1, const Value& listRep1, int branch)
{
    auto ours = [branch](const Value& agent) { return !agent.isNull() && agent.toInteger() == branch; };
    auto someone = [](const Value& rep) { return rep.isNull() || rep.toInteger() == 0 ? Value() : rep; };
    if (ours(agentId))
        return someone(repId);
    if (ours(listAgent1))
        return someone(listRep1);
    return {};
}

QString tourAddress(const QString& stored)
{
    const QString text = stored.trimmed();
    if (text.isEmpty())
        return {};
    QUrl url = QUrl::fromUserInput(text);
    if (!text.contains(QStringLiteral("://")))
        url = QUrl(QStringLiteral("http://") + text);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return {};
    return url.toString();
}

namespace {

QLabel* label(const QString& name, const QString& text = {})
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    return l;
}

QToolButton* command(const QString& name, const QString& hint, const QString& icon)
{
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setIcon(ui::themeIcon(icon));
    b->setIconSize(QSize(28, 28));
    b->setAutoRaise(true);
    return b;
}

} // namespace

TAfterDarkDlg::TAfterDarkDlg(MainContext& c, QWidget* parent)
    : QDialog(parent), c_(c), RepsTable(c.data.db(), QStringLiteral("reps"))
{
    setObjectName(QStringLiteral("AfterDarkDlg"));
    setWindowTitle(QStringLiteral("Picture gallery"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    RepsTable.setObjectName(QStringLiteral("RepsTable"));

    // The picture area: the picture, or the virtual tour.
    area_ = new QStackedWidget;
    area_->setObjectName(QStringLiteral("Panel1"));
    mainImage_ = new PictureView(QStringLiteral("MainImage"), QSize(800, 400));
    mainImage_->setFrameShape(QFrame::NoFrame);
    // Pictures stand out on a dark ground, as in a slide show.
    QPalette dark = mainImage_->palette();
    dark.setColor(QPalette::Base, QColor(24, 24, 24));
    dark.setColor(QPalette::Window, QColor(24, 24, 24));
    dark.setColor(QPalette::WindowText, QColor(235, 235, 235));
    mainImage_->setPalette(dark);
    area_->setPalette(dark);
    area_->setAutoFillBackground(true);
    auto* tour = new QWidget;
    tour->setObjectName(QStringLiteral("TourMessage"));
    auto* tourTitle = label(QStringLiteral("TourTitle"), QStringLiteral("Virtual tour"));
    QFont big = tourTitle->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    tourTitle->setFont(big);
    tourAddress_ = label(QStringLiteral("TourAddress"));
    tourAddress_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    openTour_ = command(QStringLiteral("OpenTour"), QStringLiteral("Open the virtual tour in the web browser"),
        QStringLiteral("internet-web-browser"));
    openTour_->setText(QStringLiteral("Open the virtual tour"));
    openTour_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* tourLayout = new QVBoxLayout(tour);
    tourLayout->addStretch(1);
    for (QWidget* w :
        {static_cast<QWidget*>(tourTitle), static_cast<QWidget*>(tourAddress_), static_cast<QWidget*>(openTour_)})
        tourLayout->addWidget(w, 0, Qt::AlignHCenter);
    tourLayout->addStretch(1);
    auto* browserPanel = new QWidget;
    browserPanel->setObjectName(QStringLiteral("Panel3"));
    browser_ = new ui::WebView(QStringLiteral("WebBrowser1"), browserPanel);
    auto* browserLayout = new QVBoxLayout(browserPanel);
    browserLayout->setContentsMargins(0, 0, 0, 0);
    browserLayout->addWidget(browser_);
    area_->addWidget(mainImage_);
    area_->addWidget(tour);
    area_->addWidget(browserPanel);
    connect(openTour_, &QToolButton::clicked, this, [this] {
        const QString address = tourAddress(c_.data.housepic.value(QStringLiteral("VT")).toText());
        if (!address.isEmpty())
            ui::prompts().openDocument(address);
    });

    // The lower panel: the salesperson, the thumbnails and facts, and the slide-show commands.
    auto* lower = new QWidget;
    lower->setObjectName(QStringLiteral("Panel11"));
    lower->setFixedHeight(201);

    repImage_ = new PictureView(QStringLiteral("RepImage"), QSize(60, 60));
    repImage_->setFixedSize(64, 64);
    repImage_->setFrameShape(QFrame::NoFrame);
    repImage_->hide();
    repName_ = label(QStringLiteral("Label6"));
    repMobile_ = label(QStringLiteral("Label7"));
    QFont bold = repName_->font();
    bold.setBold(true);
    repName_->setFont(bold);
    auto* rep = new QVBoxLayout;
    rep->addWidget(repImage_);
    rep->addWidget(repName_);
    rep->addWidget(repMobile_);
    rep->addStretch(1);

    auto* thumbs = new QHBoxLayout;
    thumbs->setSpacing(3);
    for (int i = 0; i < galleryPictureCount; ++i) {
        auto* t = new PictureView(QStringLiteral("PMultiMedia%1").arg(i + 2), QSize(40, 35));
        t->setFixedSize(44, 39);
        t->setFrameShape(QFrame::NoFrame);
        thumbs->addWidget(t);
        thumbnails_.append(t);
    }
    thumbs->addStretch(1);

    suburb_ = label(QStringLiteral("DBText4"));
    QFont heading = suburb_->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    suburb_->setFont(heading);
    price_ = label(QStringLiteral("DBText1"));
    price_->setFont(heading);
    price_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* facts = new QHBoxLayout;
    facts->addWidget(suburb_);
    facts->addStretch(1);
    facts->addWidget(price_);

    auto fact = [](const QString& caption, QLabel* value) {
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        auto* c = new QLabel(caption);
        c->setObjectName(value->objectName() + QStringLiteral("Caption"));
        c->setEnabled(false); // a quieter colour than the value
        row->addWidget(c);
        row->addWidget(value);
        return row;
    };
    bed_ = label(QStringLiteral("DBText2"));
    bath_ = label(QStringLiteral("DBText3"));
    parking_ = label(QStringLiteral("DBText5"));
    family_ = label(QStringLiteral("Label3"), QStringLiteral("Family"));
    games_ = label(QStringLiteral("Label5"), QStringLiteral("Games"));
    study_ = label(QStringLiteral("Label2"), QStringLiteral("Study"));
    pool_ = label(QStringLiteral("Label4"), QStringLiteral("Pool"));
    auto* features = new QHBoxLayout;
    features->setSpacing(14);
    features->addLayout(fact(QStringLiteral("Bedrooms"), bed_));
    features->addLayout(fact(QStringLiteral("Bathrooms"), bath_));
    features->addLayout(fact(QStringLiteral("Parking"), parking_));
    for (QLabel* l : {family_, games_, study_, pool_})
        features->addWidget(l);
    features->addStretch(1);

    description_ = new QPlainTextEdit;
    description_->setObjectName(QStringLiteral("DBMemo1"));
    description_->setReadOnly(true);
    description_->setFrameShape(QFrame::NoFrame);
    description_->viewport()->setAutoFillBackground(false);
    QTextOption centred = description_->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    description_->document()->setDefaultTextOption(centred);

    auto* centre = new QVBoxLayout;
    centre->addLayout(thumbs);
    centre->addLayout(facts);
    centre->addLayout(features);
    centre->addWidget(description_, 1);

    auto* previous
        = command(QStringLiteral("Image16"), QStringLiteral("Previous"), QStringLiteral("media-skip-backward"));
    auto* play = command(QStringLiteral("Image17"), QStringLiteral("Play"), QStringLiteral("media-playback-start"));
    auto* pause = command(QStringLiteral("Image18"), QStringLiteral("Pause"), QStringLiteral("media-playback-pause"));
    auto* next = command(QStringLiteral("Image19"), QStringLiteral("Next"), QStringLiteral("media-skip-forward"));
    auto* commands = new QHBoxLayout;
    commands->setSpacing(2);
    for (QToolButton* b : {previous, play, pause, next})
        commands->addWidget(b);
    auto* right = new QVBoxLayout;
    right->addLayout(commands);
    right->addStretch(1);

    auto* lowerLayout = new QHBoxLayout(lower);
    lowerLayout->setContentsMargins(12, 8, 12, 8);
    lowerLayout->setSpacing(16);
    lowerLayout->addLayout(rep);
    lowerLayout->addLayout(centre, 1);
    lowerLayout->addLayout(right);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(area_, 1);
    layout->addWidget(lower);
    resize(800, 600);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer2"));
    timer_->setInterval(2000);
    connect(timer_, &QTimer::timeout, this, [this] {
        // An error is shown once: the slide show stops rather than show it again at every tick.
        if (!ui::guard(this, [this] { Timer2Timer(); }))
            timer_->stop();
    });
    connect(play, &QToolButton::clicked, this, [this] { ui::guard(this, [this] { BitBtn1Click(); }); });
    connect(pause, &QToolButton::clicked, this, [this] { Image18Click(); });
    connect(previous, &QToolButton::clicked, this, [this] { ui::guard(this, [this] { BitBtn2Click(); }); });
    connect(next, &QToolButton::clicked, this, [this] { ui::guard(this, [this] { BitBtn3Click(); }); });

    // FormCreate
    RepsTable.open();
    QSet<qint64> withPictures;
    db::Statement st
        = c_.data.db().prepare(QStringLiteral("SELECT ID FROM ") + c_.data.db().qualified(c_.data.housepic.def())
            + QStringLiteral(" WHERE NAME IS NOT NULL AND ID IS NOT NULL"));
    while (st.step())
        withPictures.insert(st.integer(0));
    // By row position, as the list moves: a row without an ID has no pictures but still counts as a row.
    if (db::DataSet* list = c_.lists.navigator(); list && list->isOpen()) {
        const int field = list->fieldIndex(QStringLiteral("ID"));
        const int rows = field < 0 ? 0 : list->recordCount();
        rowsWithPictures_.reserve(rows);
        for (int r = 0; r < rows; ++r) {
            const Value id = list->valueAt(r, field);
            rowsWithPictures_.append(!id.isNull() && withPictures.contains(id.toInteger()));
        }
    }
    const int row = nextWithPictures(rowsWithPictures_, currentRow(), true);
    if (row >= 0)
        moveTo(row);
    showimage();
}

int TAfterDarkDlg::currentRow() const
{
    db::DataSet* list = c_.lists.navigator();
    return list && list->isOpen() ? std::max(0, list->recNo()) : 0;
}

void TAfterDarkDlg::moveTo(int row)
{
    if (db::DataSet* list = c_.lists.navigator(); list && list->isOpen() && row >= 0)
        list->setRecNo(row);
}

void TAfterDarkDlg::showimage()
{
    db::Table& property = c_.data.propertyTable;
    db::Table& housepic = c_.data.housepic;
    const bool hasProperty = property.isOpen() && !property.isEmpty();

    repName_->clear();
    repMobile_->clear();
    repImage_->clear();
    repImage_->hide();
    if (hasProperty) {
        db::Table& agency = c_.data.AgencyTable;
        const bool row = agency.isOpen() && !agency.isEmpty();
        auto a = [&](const char* field) { return row ? agency.value(QString::fromLatin1(field)) : Value(); };
        const Value repId
            = gallerySalesperson(a("AGENTID"), a("REPID"), a("LISTAGENT1"), a("LISTREP1"), c_.session.CurrentBranch);
        if (!repId.isNull() && RepsTable.findKey({repId})) {
            repName_->setText(RepsTable.value(QStringLiteral("REP")).toText());
            repMobile_->setText(RepsTable.value(QStringLiteral("MOBILE")).toText());
            const QString image = RepsTable.value(QStringLiteral("IMAGE")).toText();
            if (!image.trimmed().isEmpty()) {
                QString file = image;
                file = file.mid(std::max(file.lastIndexOf(u'\\'), file.lastIndexOf(u'/')) + 1);
                const QString photo
                    = resolvePath(joinPath(joinPath(c_.session.ImagesDir, QStringLiteral("staff")), file));
                if (QFileInfo(photo).isFile() && repImage_->setFile(photo))
                    repImage_->show();
            }
        }
    }

    auto flag = [&](const char* field) { return hasProperty && property.value(QString::fromLatin1(field)).toBool(); };
    family_->setVisible(flag("FAMILY"));
    games_->setVisible(flag("GAMES"));
    study_->setVisible(flag("STUDY"));
    pool_->setVisible(flag("POOL"));
    auto text = [&](const char* field) {
        return hasProperty ? property.value(QString::fromLatin1(field)).toText() : QString();
    };
    suburb_->setText(text("SUBURB"));
    const Value reduction = hasProperty ? property.value(QStringLiteral("REDUCTION")) : Value();
    price_->setText(reduction.isNull() ? QString() : reduction.toMoney().format(QStringLiteral("$"), 0));
    bed_->setText(text("BED"));
    bath_->setText(text("BATH"));
    parking_->setText(text("PARKING"));
    db::Table& admin = c_.data.admintable;
    description_->setPlainText(hasProperty && admin.isOpen() && !admin.isEmpty()
            ? admin.value(QStringLiteral("PROPDES")).toText()
            : QString());

    // The property's pictures, the filled slots among the first fifteen, in their order.
    const QStringList slots = hasProperty ? pictureSlots(housepic, galleryPictureCount) : QStringList();
    pictures_.clear();
    for (int slot : filledSlots(slots, galleryPictureCount))
        pictures_.append(slots.at(slot));
    for (int i = 0; i < thumbnails_.size(); ++i) {
        thumbnails_[i]->clear();
        thumbnails_[i]->setFramed(false);
        thumbnails_[i]->setVisible(i < pictures_.size());
        if (i < pictures_.size())
            thumbnails_[i]->setFile(resolvePicture(pictures_.at(i), c_.session.NetDrive));
    }
    number_ = 1;

    const Value vt
        = hasProperty && housepic.isOpen() && !housepic.isEmpty() ? housepic.value(QStringLiteral("VT")) : Value();
    if (vt.isNull()) {
        area_->setCurrentIndex(0);
        mainImage_->clear();
        if (!pictures_.isEmpty())
            showPicture(1);
    } else {
        const QString address = tourAddress(vt.toText());
        tourAddress_->setText(address.isEmpty() ? vt.toText() : address);
        openTour_->setEnabled(!address.isEmpty());
        if (address.isEmpty()) {
            area_->setCurrentIndex(1); // not a web address: it is shown, never run
        } else {
            browser_->open(QUrl(address));
            area_->setCurrentIndex(2);
        }
    }
}

void TAfterDarkDlg::showPicture(int number)
{
    if (number >= 1 && number <= pictures_.size()) {
        // A missing file is passed over: the frame still moves to its thumbnail.
        const QString file = resolvePicture(pictures_.at(number - 1), c_.session.NetDrive);
        if (!file.isEmpty())
            mainImage_->setFile(file);
    }
    frameThumbnail(number);
}

void TAfterDarkDlg::frameThumbnail(int number)
{
    for (int i = 0; i < thumbnails_.size(); ++i)
        thumbnails_[i]->setFramed(i == number - 1);
}

void TAfterDarkDlg::Timer2Timer()
{
    ++number_;
    if (number_ > pictureCount()) {
        const int row = nextWithPictures(rowsWithPictures_, currentRow(), false);
        if (row >= 0)
            moveTo(row);
        showimage();
        return;
    }
    showPicture(number_);
}

void TAfterDarkDlg::BitBtn1Click()
{
    timer_->start();
    showimage();
}

void TAfterDarkDlg::Image18Click()
{
    timer_->stop();
}

void TAfterDarkDlg::BitBtn2Click()
{
    if (db::DataSet* list = c_.lists.navigator(); list && list->isOpen())
        list->prior();
    showimage();
}

void TAfterDarkDlg::BitBtn3Click()
{
    if (db::DataSet* list = c_.lists.navigator(); list && list->isOpen())
        list->next();
    showimage();
}

void Btnafterdark(MainContext& c)
{
    TAfterDarkDlg gallery(c, c.window);
    ui::prompts().exec(&gallery);
}

} // namespace q::mainwindow
