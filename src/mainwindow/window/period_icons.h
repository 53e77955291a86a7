#pragma once
// The pictures of the period buttons: a calendar with the number of days or months it spans.
#include <QIcon>

namespace q::mainwindow {

// The theme icon with the number written over its lower right corner; the icon alone when number is empty.
QIcon numberedIcon(const QString& themeIcon, const QString& number);

} // namespace q::mainwindow
