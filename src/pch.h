#pragma once
// Precompiled for every library: the Qt headers that nearly every file includes.
#include <QtCore>
#include <QtGui>
#include <QtWidgets>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
