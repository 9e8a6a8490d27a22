/*
 * Checks that a new document answers 255 for character 300's kingdom.
 */
#include <gtest/gtest.h>
#include "core/game/CMarlDoc.h"
#include "core/support/UserInterface.h"
TEST(Placeholder, Builds) { marl::SilentUserInterface ui; auto d = std::make_unique<marl::CMarlDoc>(ui); EXPECT_EQ(d->kingdomOfCharacter(300), 255); }
