#include "platform/application.h"

#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    // The smallest desktop the program is made for: every window test runs
    // on a 1366 x 768 screen.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" DURNEL_FIXTURES "/screen-1366x768.json");
    Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
