/*
 * Exercises animator parameters through the public calls, with step() ending frames between a
 * write and the reads. A trigger is raised by setTrigger, can be withdrawn by resetTrigger, and is
 * consumed and counted only when a frame ends on an enabled animator. Bools, floats and integers
 * stay until they are overwritten. Misuse is not thrown but logged, so the tests read the
 * fixture's log to check for it.
 */
#include "engine/anim/AnimTestSupport.h"

namespace {

using engine::Animator;
using testing_support::AnimTest;

class AnimatorTest : public AnimTest {
protected:
    // Each call creates another "Rifle" object, so a test keeps the returned reference instead of
    // calling this twice. The object's name is what the mismatch test looks for in the log.
    Animator& animator() { return world().createObject("Rifle").addComponent<Animator>(); }
};

TEST_F(AnimatorTest, TriggerSetTwiceInAFrameFiresOnceAndIsTaken) {
    Animator& a = animator();
    a.setTrigger("Fire");
    a.setTrigger("Fire");
    EXPECT_TRUE(a.isTriggerSet("Fire"));
    // Still 0 although the trigger is set: the count moves at the frame end, not inside
    // setTrigger.
    EXPECT_EQ(a.triggerCount("Fire"), 0);
    step();
    EXPECT_FALSE(a.isTriggerSet("Fire"));
    EXPECT_EQ(a.triggerCount("Fire"), 1);
    step();
    EXPECT_EQ(a.triggerCount("Fire"), 1);  // taken, not fired again
    a.setTrigger("Fire");
    step();
    EXPECT_EQ(a.triggerCount("Fire"), 2);
}

TEST_F(AnimatorTest, ResetTriggerBeforeTheFrameEndsCancelsIt) {
    Animator& a = animator();
    a.setTrigger("Reload");
    a.resetTrigger("Reload");
    step();
    EXPECT_EQ(a.triggerCount("Reload"), 0);
}

TEST_F(AnimatorTest, DisabledAnimatorKeepsItsTriggerUntilEnabled) {
    Animator& a = animator();
    a.setEnabled(false);
    a.setTrigger("Fire");
    // Two frames pass while disabled, and the trigger is neither taken nor dropped; the count of 1
    // at the end shows it was held once.
    step(2);
    EXPECT_TRUE(a.isTriggerSet("Fire"));
    a.setEnabled(true);
    step();
    EXPECT_EQ(a.triggerCount("Fire"), 1);
}

TEST_F(AnimatorTest, ValuesReadBackAndUnsetOnesAreFalseOrZero) {
    Animator& a = animator();
    EXPECT_FALSE(a.getBool("Running"));
    EXPECT_EQ(a.getFloat("Speed"), 0.0f);
    EXPECT_EQ(a.getInteger("Ammo"), 0);
    a.setBool("Running", true);
    a.setFloat("Speed", 2.5f);
    a.setInteger("Ammo", 4);
    step();  // the frame end takes triggers only
    EXPECT_TRUE(a.getBool("Running"));
    EXPECT_EQ(a.getFloat("Speed"), 2.5f);
    EXPECT_EQ(a.getInteger("Ammo"), 4);
    a.setBool("Running", false);
    EXPECT_FALSE(a.getBool("Running"));
    EXPECT_TRUE(log().lines().empty());
}

TEST_F(AnimatorTest, UsingAParameterAsAnotherKindIsReportedAndChangesNothing) {
    Animator& a = animator();
    a.setFloat("Speed", 1.5f);
    a.setBool("Speed", true);
    // Repeats the same misuse on purpose: the log must still hold a single matching line below.
    a.setBool("Speed", true);
    EXPECT_FALSE(a.getBool("Speed"));
    EXPECT_EQ(a.getFloat("Speed"), 1.5f);
    ASSERT_EQ(linesMentioning({"'Rifle'", "'Speed'", "a float"}), 1);
}

TEST_F(AnimatorTest, DeclaredParametersExistBeforeTheyAreSet) {
    ASSERT_TRUE(loadSceneText(R"({"name": "t", "objects": [{"id": "a", "name": "Lion",
        "components": [{"type": "Animator", "fields": {"parameters": ["Pounce", "Angry"]}}]}]})")
                    .ok());
    auto* a = world().findObjectOfType<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->hasParameter("Pounce"));
    EXPECT_FALSE(a->hasParameter("Sleep"));
    // The scene lists names without kinds, so a declared parameter can be read as a bool before
    // anything is set, and gives false.
    EXPECT_FALSE(a->getBool("Angry"));
    a->setTrigger("Sleep");  // undeclared names are still allowed
    EXPECT_TRUE(a->hasParameter("Sleep"));
}

}  // namespace
