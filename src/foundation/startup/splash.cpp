#include "foundation/startup/splash.h"

#include "platform/ui/layout.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScreen>

namespace q::foundation {

TSplashForm::TSplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), label1_(new QLabel(this)), label2_(new QLabel(this)),
      progress_(new QProgressBar(this))
{
    setObjectName(QStringLiteral("SplashForm"));
    setWindowTitle(QStringLiteral("QORVA Quandrel"));
    setFixedSize(623, 379);
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    label1_->setObjectName(QStringLiteral("Label1"));
    label2_->setObjectName(QStringLiteral("Label2"));
    for (QLabel* l : {label1_, label2_}) {
        l->setAttribute(Qt::WA_TranslucentBackground);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(p);
    }
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setTextVisible(false);
    progress_->setFixedHeight(8);
    progress_->hide();

    ui::setLayout(this, ui::Column {ui::Stretch {}, label1_, label2_, progress_});
    layout()->setContentsMargins(40, 0, 40, 28);
    layout()->setSpacing(6);
}

void TSplashForm::FormCreate(Session& session, const QString& programDir)
{
    Startup startup(session, *this);
    stop_ = !startup.run(programDir);
}

void TSplashForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    setStatus(QStringLiteral("Opening Data ...."));
}

void TSplashForm::setStatus(const QString& text)
{
    label1_->setText(text);
    if (isVisible())
        label1_->repaint();
}

void TSplashForm::startProgress(int maximum)
{
    progress_->setRange(0, maximum);
    progress_->setValue(0);
    progress_->show();
}

void TSplashForm::setProgress(int position)
{
    progress_->setValue(position);
    if (isVisible())
        progress_->repaint();
}

void TSplashForm::hideProgress()
{
    progress_->hide();
}

void TSplashForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();

    QLinearGradient sky(r.topLeft(), r.bottomRight());
    sky.setColorAt(0, QColor(0x1d, 0x3f, 0x6e));
    sky.setColorAt(1, QColor(0x2f, 0x6f, 0xb5));
    p.fillRect(r, sky);

    // A row of roofs along the bottom: the agency's street.
    QPainterPath street;
    street.moveTo(0, r.height() - 70);
    const qreal w = r.width() / 7.0;
    for (int i = 0; i < 7; ++i) {
        const qreal x = i * w;
        const qreal eave = r.height() - 70 - (i % 2 ? 18 : 34);
        street.lineTo(x + w * 0.1, eave);
        street.lineTo(x + w * 0.5, eave - w * 0.32);
        street.lineTo(x + w * 0.9, eave);
        street.lineTo(x + w, r.height() - 70);
    }
    street.lineTo(r.width(), r.height());
    street.lineTo(0, r.height());
    street.closeSubpath();
    p.fillPath(street, QColor(255, 255, 255, 28));

    // The emblem: a house in a circle.
    const QPointF c(r.width() / 2, 118);
    p.setPen(QPen(QColor(255, 255, 255, 230), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 46, 46);
    QPainterPath house;
    house.moveTo(c + QPointF(-26, -2));
    house.lineTo(c + QPointF(0, -26));
    house.lineTo(c + QPointF(26, -2));
    house.moveTo(c + QPointF(-18, -8));
    house.lineTo(c + QPointF(-18, 24));
    house.lineTo(c + QPointF(18, 24));
    house.lineTo(c + QPointF(18, -8));
    house.addRect(QRectF(c + QPointF(-6, 8), QSizeF(12, 16)));
    p.drawPath(house);

    QFont title = font();
    title.setPixelSize(44);
    title.setWeight(QFont::DemiBold);
    title.setLetterSpacing(QFont::PercentageSpacing, 104);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 176, r.width(), 56), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Quandrel"));

    QFont line = font();
    line.setPixelSize(15);
    p.setFont(line);
    p.setPen(QColor(255, 255, 255, 200));
    p.drawText(QRectF(0, 232, r.width(), 24), Qt::AlignHCenter | Qt::AlignVCenter,
        QStringLiteral("The office system for real-estate agencies"));
}

} // namespace q::foundation
