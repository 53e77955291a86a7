#include "mainwindow/window/period_icons.h"

#include "platform/ui/application.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace q::mainwindow {

QIcon numberedIcon(const QString& themeIcon, const QString& number)
{
    const QIcon base = ui::themeIcon(themeIcon);
    if (number.isEmpty())
        return base;
    QIcon icon;
    const QPalette palette = QApplication::palette();
    for (const int size : {16, 22, 24, 32, 48}) {
        for (const qreal scale : {1.0, 2.0}) {
            QPixmap pixmap(QSize(size, size) * scale);
            pixmap.setDevicePixelRatio(scale);
            pixmap.fill(Qt::transparent);
            QPainter p(&pixmap);
            p.setRenderHint(QPainter::Antialiasing);
            base.paint(&p, QRect(0, 0, size, size));
            QFont font = QApplication::font();
            font.setBold(true);
            font.setPixelSize(std::max(7, size * (number.size() > 1 ? 9 : 11) / 20));
            p.setFont(font);
            const QFontMetrics fm(font);
            const int w = std::max(fm.horizontalAdvance(number) + size / 8, fm.height() * 3 / 4);
            const int h = fm.height() * 3 / 4 + 1;
            const QRectF badge(size - w, size - h, w, h);
            QPainterPath path;
            path.addRoundedRect(badge, h / 3.0, h / 3.0);
            p.fillPath(path, palette.color(QPalette::Highlight));
            p.setPen(palette.color(QPalette::HighlightedText));
            p.drawText(badge, Qt::AlignCenter, number);
            p.end();
            icon.addPixmap(pixmap);
        }
    }
    return icon;
}

} // namespace q::mainwindow
