#pragma once
// What the system tells of this process's memory.

namespace q {

// The peak resident size of this process, in MB (0 where the system does not tell).
double peakResidentMb();

} // namespace q
