#pragma once
// Precompiled for the folders without widgets.
#include <QtCore>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
