/*
 * Checks that an Engine can be built and destroyed with default arguments.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"

TEST(Smoke, Builds) { mf::Engine engine; }
