#include "platform/report/report.h"
