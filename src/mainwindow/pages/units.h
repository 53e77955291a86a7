#pragma once
// The unit factors of the detail pages, one set for showing and for storing. They are the agency's own: 25
// millimetres make an inch here, not 25.4, and 9.29 square metres a square.
namespace q::mainwindow::units {

constexpr double SquaresPerSquareMetre = 0.1076;
constexpr double SquareMetresPerSquare = 9.29;
constexpr double SquareMetresPerHectare = 10000;
constexpr double SquareMetresPerAcre = 4046.86;
constexpr double HectaresPerAcre = 0.404686;
constexpr double AcresPerHectare = 2.471044;
constexpr double MillimetresPerInch = 25;

} // namespace q::mainwindow::units
