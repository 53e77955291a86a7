#pragma once
// Reports as declarations over one band engine: laid out once into pages, then previewed, printed or saved from
// the same pages.
namespace q::report {
} // namespace q::report
