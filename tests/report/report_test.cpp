#include <gtest/gtest.h>
TEST(Report, builds)
{
}
