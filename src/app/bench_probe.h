#pragma once
// The measuring probe of the benchmarks: with QUANDREL_BENCH_PROBE naming a file, the program writes there
// "painted" the moment today's tasks are first painted, then lists every property in the property list and
// writes "memory <peak resident MB>" once that list is painted, and ends.
namespace q::mainwindow {
class Tproperties;
}

namespace q::app {

// Arms the probe when the variable is set; nothing otherwise.
void armBenchProbe(mainwindow::Tproperties& window);

} // namespace q::app
