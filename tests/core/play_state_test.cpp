// The play state's shared operations: money in its label, captions, the busy pauses.
#include "harness/harness.h"
#include "machine/money.h"

namespace {

TEST(MoneyTest, FormatsWithThousandsSeparatorsAndZeroAsEmpty) {
  // 0.5 yen rounds to even: 0; 1.5 yen: 2.
  for (auto [money, shown] : {std::pair{Currency::FromYen(0), ""}, {Currency::FromYen(980), "980"},
                              {Currency::FromYen(30000), "30,000"}, {Currency::FromYen(1234567), "1,234,567"},
                              {Currency::FromYen(-1500), "-1,500"}, {Currency{5000}, ""}, {Currency{15000}, "2"}})
    EXPECT_EQ(FormatMoney(money), shown) << money.units;
  // The four decimals round half to even, on both sides of zero.
  for (std::int64_t units : {-25001, -25000, -15001, -15000, -14999, -5001, -5000, -4999, 4999, 5000, 5001, 14999,
                             15000, 15001, 25000, 25001}) {
    // std::llrint rounds half to even in the default rounding mode, so -25000 units (-2.5 yen)
    // gives -2, 15000 (1.5) gives 2 and 14999 (1.4999) gives 1.
    const long long yen = std::llrint(static_cast<double>(units) / 10000);
    // A rounded amount of zero must show as the empty label, like an amount that is zero to begin
    // with.
    EXPECT_EQ(FormatMoney(Currency{units}), yen == 0 ? "" : std::to_string(yen)) << units;
  }
}

// Every amount reads back from what its label shows: "" for nothing and "1,234,567" among them.
TEST(MoneyTest, ReadsBackWhatItShows) {
  // From the empty label for 0 up to 98,765,432 yen, which needs two separators.
  for (double yen : {0.0, 1.0, 999.0, 1000.0, 200000.0, 1234567.0, 98765432.0})
    EXPECT_EQ(ReadMoney(FormatMoney(Currency::FromYen(yen))), Currency::FromYen(yen)) << yen;
}

using PlayStateTest = MachineTest;

TEST_F(PlayStateTest, CaptionFormsAndReveal) {
  PlayerName = "もふ太";
  Lottery.TodaySetting = 5;
  EXPECT_EQ(HiddenCaption(), "もふ太さんプレイ中♪　本日の設定　？");
  EXPECT_EQ(RevealedCaption(), "もふ太さんプレイ中♪　本日の設定　5");
  EXPECT_EQ(SpectaclesCaption(), "もふ太さんプレイ中♪　本日の設定　5　究極の設定看破メガネ使用！");
  // Whether the day opened hidden or on a lucky day, RevealSetting must leave the revealed form.
  OpenDay();
  RevealSetting();
  EXPECT_EQ(Form2.Caption(), RevealedCaption());
}

TEST_F(PlayStateTest, MoneyOfZeroShowsEmptyAndReadsBackAsZero) {
  Record.Savings = Currency::FromYen(0);
  OpenDay();
  EXPECT_EQ(Form2.Money.Caption(), "");
  // The empty label must read back as zero, not as a failed parse.
  EXPECT_EQ(LabelMoney(), Currency::FromYen(0));
}

TEST_F(PlayStateTest, StopAndReelCountsMustBeAllThree) {
  // Two of three set first, so a check that passed on any one flag would fail here.
  Reels.LeftReelStopped = Reels.CentreReelStopped = 1;
  EXPECT_FALSE(AllReelsStopped());
  Reels.RightReelStopped = 1;
  EXPECT_TRUE(AllReelsStopped());
  Play.LeftStopPressed = Play.RightStopPressed = 1;
  EXPECT_FALSE(AllStopsPressed());
  Play.CentreStopPressed = 1;
  EXPECT_TRUE(AllStopsPressed());
}

TEST_F(PlayStateTest, PausesLastTheirLength) {
  const double t0 = sim->Elapsed();
  Pause(0.3f);
  EXPECT_NEAR(sim->Elapsed() - t0, 0.3, 0.01);
  int ticks = 0;
  OpenDay();
  Form2.Timer4.OnTick = [&] { ++ticks; };
  Form2.Timer4.Interval = 50;
  const double t1 = sim->Elapsed();
  // 0.15 s at a 50 ms interval is three ticks.
  PauseWithEvents(0.15f);
  EXPECT_NEAR(sim->Elapsed() - t1, 0.15, 0.01);
  EXPECT_EQ(ticks, 3);  // the pause with events lets timers tick
}

class MidnightTest : public MachineTest {
 protected:
  // The clock starts 0.1 s before the 86,400-second day ends, so each pause below crosses
  // midnight.
  MidnightTest() : MachineTest(false, 86400.0 - 0.1) {}
};

TEST_F(MidnightTest, APauseAcrossMidnightEndsOnTime) {
  const double t0 = sim->Elapsed();
  Pause(0.3f);
  EXPECT_NEAR(sim->Elapsed() - t0, 0.3, 0.02);
  const double t1 = sim->Elapsed();
  PauseWithEvents(0.03f);
  // Only an upper bound: the pause must not wait a whole day or hang once the clock wraps.
  EXPECT_LT(sim->Elapsed() - t1, 0.05);
}

}  // namespace
