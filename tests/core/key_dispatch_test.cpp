// The machine screen's key dispatch: every guard of the table, on the virtual back end.
#include <tuple>

#include "harness/harness.h"
#include "platform/events.h"

namespace {

class KeyDispatchTest : public MachineTest {
 protected:
  KeyDispatchTest() : MachineTest(true) {}
  // Up, with the game's result set after its lottery.
  void Lever() {
    Press(vkUp);
    Lottery.GameFlag = gameFlag;
  }
  // Up (the bet and its 0.3 s pause, the lever), then the three stops after the 250 ms lock, then a moment for
  // the last reel to come to rest. Keys are scripted ahead: a stop key's dispatch waits, with the next keys
  // nested inside it.
  void PlayOneGame() {
    const double t = sim->Elapsed();
    LeverAt(t, gameFlag);
    StopsAt(t + 0.65, 0.05);
    sim->RunFor(1.0);
  }
  // The result every game of these tests is given after its lottery: none, unless a test says otherwise.
  static inline std::int16_t gameFlag = 0;
  int ClosingBoxes() const { return BoxesSaying("残念ながら閉店です。"); }
};

TEST_F(KeyDispatchTest, TheDayOpensOnAFinishedGameWithTheLampLit) {
  // Hidden, or on a lucky day (one in thirty) revealed.
  EXPECT_TRUE(Form2.Caption() == HiddenCaption() || Form2.Caption() == RevealedCaption()) << Form2.Caption();
  EXPECT_TRUE(Form2.Picture5.Visible());
  EXPECT_EQ(Form2.Money.Caption(), "200,000");
  EXPECT_EQ(Form2.Credits.Caption(), "0");
  EXPECT_EQ(Play.ReadyForNextGame, 1);
  EXPECT_TRUE(AllStopsPressed());
  EXPECT_TRUE(AllReelsStopped());
  EXPECT_EQ(Form2.SpeedHelp.Caption(), "：「Y・U」　デジ速度調節　『0』");
}

TEST_F(KeyDispatchTest, AWholeGameFromTheKeyboard) {
  Record.FastPlayCoins = 7;  // the T key owned takes no other key
  StopReelsOnTheirKeys();
  PlayOneGame();
  // 50 coins bought, 3 bet: the credits, the money, the games and the games since the last MC.
  const auto shown = [] {
    return std::tuple(Form2.Credits.Caption(), Form2.Money.Caption(), Form2.TotalGames.Caption(),
                      Form2.GamesSinceMc.Caption());
  };
  EXPECT_EQ(shown(), std::tuple("47", "199,000", "1", "1"));
  // One game, its three stops taken, the reel timer off, ready for the next with the lamp lit, the slow start over
  // and no wait left.
  EXPECT_EQ(std::tuple(Play.TotalGames, Play.StopSoundIndex, Form2.Timer1.Interval(), Play.ReadyForNextGame,
                       Form2.Picture5.Visible(), Reels.ReelStep, EventDepth()),
            std::tuple(1, 4, 0, 1, true, 15, 0));
  Form2.PremonitionLine.Caption = "123";  // an MC game's stop order, gone with the next game's end
  PlayOneGame();
  EXPECT_EQ(std::tuple_cat(shown(), std::tuple(Form2.PremonitionLine.Caption())),
            std::tuple("44", "199,000", "2", "2", ""));
}

TEST_F(KeyDispatchTest, CtrlBetsOnlyWhenTheLampIsLitAndTheReelsStand) {
  Press(vkControl);
  EXPECT_EQ(Play.BetPlaced, 1);
  EXPECT_FALSE(Form2.Picture5.Visible());
  EXPECT_EQ(Form2.Credits.Caption(), "47");
  Press(vkControl);  // the lamp is out: no second bet
  EXPECT_EQ(Form2.Credits.Caption(), "47");
  // Up after Ctrl pulls the lever without a second bet and without the 0.3 s pause.
  const double t0 = sim->Elapsed();
  Press(vkUp);
  EXPECT_LT(sim->Elapsed() - t0, 0.1);
  EXPECT_EQ(Form2.Credits.Caption(), "47");
  EXPECT_NE(Form2.Timer1.Interval(), 0);
  Form2.Picture5.Visible = true;
  Press(vkControl);  // reels turning: nothing
  EXPECT_EQ(Play.BetPlaced, 0);
}

TEST_F(KeyDispatchTest, UpWhileTheReelsTurnDoesNothing) {
  Press(vkUp);
  sim->RunFor(0.3);
  const auto games = Form2.TotalGames.Caption();
  Press(vkUp);
  sim->RunFor(0.3);
  EXPECT_EQ(Form2.TotalGames.Caption(), games);
  EXPECT_EQ(Play.LeftStopPressed, 0);
}

TEST_F(KeyDispatchTest, StopKeysAreRefusedForTheFirst250Milliseconds) {
  StopReelsOnTheirKeys();
  Press(vkControl);
  Lever();
  sim->RunFor(0.1);
  Press(vkLeft);
  EXPECT_EQ(Play.KeyCode, 0);
  sim->RunFor(0.1);
  EXPECT_EQ(Play.LeftStopPressed, 0);
  StopsAt(sim->Elapsed() + 0.1, 0.1);
  sim->RunFor(0.15);
  EXPECT_EQ(Play.LeftStopPressed, 1);
  sim->RunFor(0.3);
  EXPECT_EQ(Play.ReadyForNextGame, 1);
}

TEST_F(KeyDispatchTest, StopKeysDoNothingWhileTheReelsStand) {
  Press(vkLeft);
  // No wait, the key's code kept, no stop sound.
  EXPECT_EQ(std::tuple(EventDepth(), Play.KeyCode, Play.StopSoundIndex), std::tuple(0, vkLeft, 0));
}

TEST_F(KeyDispatchTest, AHeldStopKeyNestsNoDeeperThanOneWaitPerReel) {
  StopReelsOnTheirKeys();
  Lever();
  sim->RunFor(0.6);
  const double t0 = sim->Elapsed();
  // The left reel keeps turning while its key is held for five seconds, then comes to rest.
  Form2.Timer1.OnTick = [this, t0] {
    if (sim->Elapsed() > t0 + 5.5) Reels.LeftReelStopped = 1;
  };
  ResetMaxEventDepth();
  int soundIndexAfterHold = 0;
  for (int i = 0; i < 10000; ++i) sim->KeyAt(t0 + i * 0.0005, vkLeft);
  Form2.Timer4.OnTick = [&] {
    soundIndexAfterHold = Play.StopSoundIndex;
    Form2.Timer4.Interval = 0;
  };
  Form2.Timer4.Interval = 5050;
  sim->KeyAt(t0 + 5.1, vkDown);
  sim->KeyAt(t0 + 5.2, vkRight);
  sim->RunFor(6.0);
  EXPECT_EQ(sim->PendingInput(), 0u);
  // One wait per accepted stop, nested: never more.
  EXPECT_LE(MaxEventDepth(), 3);
  EXPECT_EQ(soundIndexAfterHold, 2);
  // The game went on: the other stops were accepted and the game ended once the left reel stopped.
  EXPECT_EQ(Play.StopSoundIndex, 4);
  EXPECT_EQ(Play.ReadyForNextGame, 1);
  EXPECT_EQ(Form2.Timer1.Interval(), 0);
  EXPECT_EQ(EventDepth(), 0);
}

TEST_F(KeyDispatchTest, TheHallClosesOneGameAfterTheLimit) {
  Record.MembershipGames = 10000;
  Play.ClosingExtension = 15000;
  StopReelsOnTheirKeys();
  Play.TotalGames = 34999;
  PlayOneGame();
  EXPECT_EQ(Form2.TotalGames.Caption(), "35000");
  PlayOneGame();  // exactly at the limit the lever still works
  EXPECT_EQ(Form2.TotalGames.Caption(), "35001");
  EXPECT_EQ(ClosingBoxes(), 0);
  Press(vkUp);
  Press(vkUp);
  EXPECT_EQ(ClosingBoxes(), 2);
  EXPECT_EQ(sim->Boxes().back().title, "ご利用ありがとうございました。");
  EXPECT_EQ(Form2.TotalGames.Caption(), "35001");
  EXPECT_EQ(Form2.Timer1.Interval(), 0);
}

TEST_F(KeyDispatchTest, SpeedKeysAndTheirLimits) {
  // {key, what it sets, to what}: the reels' pace, then the proxy's.
  for (auto [key, setting, value] : {std::tuple{'3', &Reels.ReelStep, 20}, {'4', &Reels.ReelStep, 30},
                                     {'1', &Reels.ReelStep, 12}, {'7', &Play.ProxyInterval, 600},
                                     {'5', &Play.ProxyInterval, 260}, {'6', &Play.ProxyInterval, 400}}) {
    Press(key);
    EXPECT_EQ(*setting, value) << key;
  }
  // {speed before, key, speed after, its steps, as shown}: the digital display's speed stays within 0 to 20, and
  // its steps are the speed rounded to even.
  for (auto [before, key, after, steps, shown] :
       {std::tuple{0.5f, 'Y', 0.0f, 0, "0"}, {0.0f, 'Y', 0.0f, 0, "0"}, {19.5f, 'U', 20.0f, 20, "20"},
        {19.0f, 'U', 20.0f, 20, "20"}, {7.5f, 'Y', 6.5f, 6, "6.5"}}) {
    Record.DigitalSpeed = before;
    Press(key);
    EXPECT_EQ(std::tuple(Record.DigitalSpeed, Play.DigitalSpeedSteps, Form2.SpeedHelp.Caption()),
              std::tuple(after, steps, std::string("：「Y・U」　デジ速度調節　『") + shown + "』"))
        << before << key;
  }
}

TEST_F(KeyDispatchTest, OnlyF6IsDispatchedDuringProxyPlay) {
  Record.ProxyContract = 100;
  Form2.Unload();
  OpenDay();
  Press(vkF6);
  ASSERT_EQ(Play.ProxyActive, 1);
  EXPECT_TRUE(Form2.ProxyStatus.Visible());
  EXPECT_EQ(Form2.ProxyStatus.Caption(), "もこじろう　代打ち中");
  Form2.Timer8.Interval = 0;  // hold the proxy's hand still
  for (int key : {'7', '2', 'Y'}) Press(key);
  // Neither pace changes; the last key's code stays for the stop wait loop to see.
  EXPECT_EQ(std::tuple(Play.ProxyInterval, Reels.ReelStep, Play.KeyCode), std::tuple(260, 15, 'Y'));
  Press(vkF6);
  EXPECT_EQ(Play.ProxyActive, 0);
  EXPECT_FALSE(Form2.ProxyStatus.Visible());
}

TEST_F(KeyDispatchTest, FastPlayKeyNeedsTheItemAndARunningMcWithMoreThan15Games) {
  Press('T');
  EXPECT_EQ(Form2.TotalGames.Caption(), "0");
  Record.FastPlayCoins = 7;
  Mc.BonusPhase = 1;
  Lottery.McGamesLeft = 16;
  Play.CreditCoins = 10;
  Press('T');
  EXPECT_EQ(Lottery.McGamesLeft, 15);
  for (auto [label, shown] : {std::pair{&Form2.Credits, "17"}, {&Form2.McCounter, "15"}, {&Form2.TotalGames, "1"},
                              {&Form2.McRunGames, "1"}})
    EXPECT_EQ(label->Caption(), shown) << label->Name();
  Press('T');
  EXPECT_EQ(Lottery.McGamesLeft, 15);
}

TEST_F(KeyDispatchTest, RKeyRevealsOnlyAtItsCountsAndFastPlaysOnlyUnderTheRevealedCaption) {
  PlayerName = "もふ";
  Reels.CentreReelStopped = 1;
  Reels.LeftReelStopped = 0;
  // {caption, MC games left, games since the last MC, games left after R, caption after R}: the spectacles caption
  // is not the revealed one; a hidden setting is revealed at 19 MC games left, or at 82 games since the last MC.
  const std::tuple<std::string, int, const char*, int, std::string> cases[] = {
      {SpectaclesCaption(), 30, "0", 30, SpectaclesCaption()}, {RevealedCaption(), 30, "0", 29, RevealedCaption()},
      {HiddenCaption(), 19, "0", 19, RevealedCaption()}, {HiddenCaption(), 0, "82", 0, RevealedCaption()}};
  for (const auto& [caption, left, sinceMc, leftAfter, captionAfter] : cases) {
    Form2.SetCaption(caption);
    Lottery.McGamesLeft = static_cast<std::int16_t>(left);
    Form2.GamesSinceMc.Caption = sinceMc;
    Press('R');
    EXPECT_EQ(std::tuple(Lottery.McGamesLeft, Form2.Caption()), std::tuple(leftAfter, captionAfter)) << caption;
  }
}

TEST_F(KeyDispatchTest, F8MakesALeverOnPossibleAgain) {
  StopReelsOnTheirKeys();
  // A replay: its presentation holds the next lever-on back for 300 ms after the last stop, and its line flashes
  // until the next lever-on, so the keys are scripted ahead.
  const double t = sim->Elapsed();
  LeverAt(t, 2);
  StopsAt(t + 0.65, 0.05);
  int ready = -1;
  std::string refused, accepted;
  sim->KeyAt(t + 0.85, vkUp);
  sim->ActAt(t + 0.85, [&] {
    ready = Play.ReadyForNextGame;
    refused = Form2.TotalGames.Caption();
  });
  sim->KeyAt(t + 0.9, vkF8);
  sim->KeyAt(t + 0.95, vkUp);
  sim->ActAt(t + 0.95, [&] {
    Lottery.GameFlag = 0;
    accepted = Form2.TotalGames.Caption();
  });
  StopsAt(t + 1.6, 0.05);
  sim->RunFor(2.5);
  EXPECT_EQ(std::tie(ready, refused, accepted), std::tuple(0, "1", "2"));
}

TEST_F(KeyDispatchTest, GamesCountOnAcrossDaysFromZeroShown) {
  StopReelsOnTheirKeys();
  PlayOneGame();
  PlayOneGame();
  Form2.Unload();
  OpenDay();
  EXPECT_EQ(Form2.TotalGames.Caption(), "0");
  PlayOneGame();
  EXPECT_EQ(Form2.TotalGames.Caption(), "3");
}

TEST_F(KeyDispatchTest, EscAnsweredNoGoesOnAndYesEndsTheDay) {
  sim->Answer(vbNo);
  Press(vkEscape);
  EXPECT_TRUE(Form2.Loaded());
  sim->Answer(vbYes);
  Press(vkEscape);
  EXPECT_FALSE(Form2.Loaded());
  EXPECT_EQ(Play.ScreenClosed, 1);
  ASSERT_EQ(sim->Boxes().size(), 3u);
  ExpectBox(2, "設定は「3」でした。", "本日のセテーイ");
}

}  // namespace
