/*
 * Runs the route puzzle from the opening animation to the stored result. OnStart copies the steps
 * of both stages and starts ResInits, which loads the art, builds the cells and hands over to
 * Inits. From there the routes follow one pattern: currentgameroute plans the path, createOptions
 * deals three bars, clickOption judges a tap and answerRight fills cells. After the second right
 * bar leaderMove walks the path and stageEnd picks the next route, the next stage or the map.
 * `current`, `routenums`, `fillindex` and `indexnum` carry the state between these steps, so
 * resetOption has to run before a further route is planned.
 */
#include "games/thinking/route_game.h"

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/requests.h"
#include "core/theme_state.h"
#include "core/tools.h"
#include "engine/base/strings.h"
#include "engine/graphics/html_color.h"
#include "engine/io/store.h"
#include "engine/scene/clock.h"
#include "engine/scene/random.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween.h"
#include "reporting/up_load_active.h"
#include "reporting/up_load_bi_log.h"
#include "ui/animated_stage.h"
#include "ui/palette.h"
#include "util/kiv_http.h"

namespace tumbo {

using namespace thinking;

namespace {

constexpr char kCellTemplate[] = "logicthinkingGame/routegrid";
// Five rows of eight, so the board measures 8 × 170 = 1360 by 5 × 170 = 850 units. A step's key is
// an index into these 40 cells.
constexpr int kBoardCells = 40, kBoardColumns = 8;
constexpr Vec2 kCell{170, 170}, kBoardAt{0, 150}, kBackdrop{3000, 1750};
// The bar stands 52 units above the reference height's bottom, which a phone shows as 44 px.
constexpr Vec2 kOptionBar{1800, 250}, kOptionBarAt{0, -465}, kLeader{210, 250};
// The mascot's art is drawn a little larger than two cells.
constexpr float kLeaderScale = 0.5f;
// At 0.2 s a cell, a bar of 3 squares takes 0.6 s to fill; at 1 s a step, a walk of 10 steps takes
// 10 s.
constexpr float kFillSeconds = 0.2f, kStepSeconds = 1, kShakeSeconds = 1, kHandDelay = 1, kHandFadeSeconds = 0.5f;
constexpr Vec2 kShake{30, 0};
constexpr int kShakeVibrato = 6, kHandFlashes = 3;
constexpr Vec2 kOutlineDistance{6, -6};

}  // namespace

// The underlay and the frame start inactive, while the fill stays active at scale 0 so that
// answerRight can grow it to 1.
void LogicalThinkingRoute::OnCreate() {
  route->node().SetActive(false);
  routeframe->node().SetActive(false);
  routefill->node().scale = Vec2(0);
  // The component comes in as a parameter because a coroutine keeps its parameters in its own
  // frame. A capture would live in the lambda object, which is gone once this statement ends, long
  // before the art has loaded.
  StartRoutine([](Handle<LogicalThinkingRoute> self) -> Routine {
    LoadResources& art = LoadResources::ins();
    // Both underlays are awaited although only the first is set here: Initsstage2 puts the second
    // on the cells without waiting for it.
    co_await Loaded(art.LogicalThinking_gridunderlay1, art.LogicalThinking_gridunderlay2);
    self->route->SetSprite(art.LogicalThinking_gridunderlay1);
    co_await Loaded(art.LogicalThinking_gridframe);
    self->routeframe->SetSprite(art.LogicalThinking_gridframe);
    self->routeframe->node().SetRectSize(art.LogicalThinking_gridframeSize);
    co_await Loaded(art.LogicalThinking_gridfinish);
    self->routefill->SetSprite(art.LogicalThinking_gridfinish);
  }(*this));
}

// Has to run before ResInits asks for the template by the same name. The images are 160 by 160 in
// a cell of 170, which leaves 10 units between neighbours; the frame takes the size of its art
// later, in OnCreate.
void LogicalThinkingGame::RegisterTemplates() {
  Get<Registry>().AddTemplate(kCellTemplate, [](Node& root) {
    root.size = kCell;
    const Builder cell(root);
    const Place inner{.size = kCell - Vec2(10)};
    auto& component = root.Add<LogicalThinkingRoute>();
    component.route = cell.Image("route", inner);
    component.routeframe = cell.Image("routeframe", inner, {.mode = ImageMode::Sliced});
    component.routefill = cell.Image("routefill", inner);
  });
}

void LogicalThinkingGame::OnCreate() {
  AdaptThemeScreen(*GameCanvas, {gameparent.get()}, masks);
  for (Node* adapt : {&ReturnBtn->node()}) {
    Tools::RectAdapt(*adapt);
    Tools::RectXAdapt(*adapt);
    Tools::RectYAdapt(*adapt);
  }
  GetMainInfo();
}

// `basePath` and `stages` are filled before ResInits starts, because it plays sounds from the one
// and, through Inits, plans routes from the other.
void LogicalThinkingGame::OnStart() {
  Get<TinkingControl>().isglobalendgame = false;
  basePath = "file://" + Tools::path(fmt::format("themegame/{}/logicthinkGame/sound/", levelProgress.CurrQuesIndex));
  for (int stageNum = 1; stageNum <= 2; ++stageNum) {
    for (const auto& step : stageNum == 1 ? main.quesContents->stageRouteList1 : main.quesContents->stageRouteList2) {
      stages[stageNum - 1].push_back({step.key, step.digit});
    }
  }
  StartRoutine(ResInits());
  for (int i = 0; i < 3; ++i) choicelist[i]->onClick.Connect(*this, [this, i] { clickOption(i); });
  // The map builds its keys with the same RouteKeyPrefix call. Both places must agree on the
  // prefix and on the names "Globallevel" and "currentlevel", or the map won't find the progress
  // stored here.
  commonKey = RouteKeyPrefix(main.webID, main.versionName, main.serverType);
  UpLoadBILog::logicThinkGame_intoandfinish_BI("进入游戏");
}

// A new source for each call lets sounds overlap. Callers that have to pause, stop or destroy the
// sound later keep the handle, as `music` and `voice` do.
Handle<SoundSource> LogicalThinkingGame::Play(const std::string& name, bool loop) {
  SoundSource& source = node().AddChild("sound").Add<SoundSource>();
  source.loop = loop;
  HttpRequest::Instance().PlayLocalAudio(basePath + name, source);
  return source;
}

// `stage` counts from 1 and the array from 0, so `stage` must be 1 or 2 here.
std::span<const RouteStep> LogicalThinkingGame::StageSteps() const { return stages[stage - 1]; }

// The leader uses the "small-" animations on the first route of stage 1 alone: "run" becomes
// "small-run" there and stays "run" on route 2 or in stage 2.
void LogicalThinkingGame::LeaderLoop(std::string_view name) {
  const bool small = stage == 1 && routenums == 1;
  Skeleton_leader->Loop(small ? "small-" + std::string(name) : std::string(name));
}

// The prefix goes on both names, so that the leader falls back to an idle loop of the same kind as
// the animation before it.
void LogicalThinkingGame::LeaderOnce(std::string_view name) {
  const bool small = stage == 1 && routenums == 1;
  const std::string prefix = small ? "small-" : "";
  Skeleton_leader->PlayThenLoop(prefix + std::string(name), prefix + "idle");
}

// The loads run one after another while the opening animation plays. A skeleton's node stays
// inactive until its data is there.
Routine LogicalThinkingGame::ResInits() {
  LoadResources& art = LoadResources::ins();
  Skeleton_openshow->node().SetActive(false);
  co_await Loaded(art.logicThinking_openshow);
  Skeleton_openshow->node().SetActive(true);
  Skeleton_openshow->SetData(art.logicThinking_openshow);
  music = Play("openshowBgm.mp3", true);
  InitDragSpine(*Skeleton_openshow, art.logicThinking_openshowClip);
  // This callback runs when the animation ends, independently of the loads below. The guiding hand
  // is started from the voice's clip callback because it needs the clip's length; without a clip
  // it gets 0 and comes at once.
  Skeleton_openshow->Play("appear").OnComplete(*this, [this] {
    Skeleton_openshow->node().SetActive(false);
    if (music) music->Destroy();
    music = Play("stage1Bgm.mp3", true);
    voice = node().AddChild("voice").Add<SoundSource>();
    HttpRequest::Instance().PlayLocalAudio(
        basePath + "titlesound_route1_1.mp3", voice,
        {*this, [this](const ClipRef& clip) { guide = StartRoutine(NoviceGuidanceTip(clip ? clip->length() : 0)); }});
  });
  co_await Loaded(art.returnBtn);
  ReturnBtn->node().Get<Image>()->SetSprite(art.returnBtn);
  co_await Loaded(art.LogicalThinking_stagebg1);
  gamebg->SetSprite(art.LogicalThinking_stagebg1);
  co_await Loaded(art.LogicalThinking_guidefinger);
  handSprite->SetSprite(art.LogicalThinking_guidefinger);
  co_await Loaded(art.LogicalThinking_optionbg);
  optionbg->SetSprite(art.LogicalThinking_optionbg);
  // Awaited here but used in Initsstage2, which sets the second backdrop without a wait. The same
  // goes for logicThinking_stagebg2 below.
  co_await Loaded(art.LogicalThinking_stagebg2);
  Skeleton_leader->node().SetActive(false);
  co_await Loaded(art.logicThinking_leader);
  Skeleton_leader->node().SetActive(true);
  Skeleton_leader->SetData(art.logicThinking_leader);
  Skeleton_leader->Loop("small-idle");
  Skeleton_stagebg->node().SetActive(false);
  co_await Loaded(art.logicThinking_stagebg1);
  Skeleton_stagebg->node().SetActive(true);
  Skeleton_stagebg->SetData(art.logicThinking_stagebg1);
  Skeleton_stagebg->Loop("animation");
  co_await Loaded(art.logicThinking_stagebg2);
  Skeleton_routeend->node().SetActive(false);
  // A stage without route-end animations goes on without them.
  stageChange(1);
  ReturnBtn->onClick.Connect(*this, [] { DispatchUIEvent(UIEventCode::LogicFourShowPauseWindow, false); });
  // The cells are appended in board order, so that `cells[key]` is the cell a route step means.
  for (int i = 0; i < kBoardCells; ++i) {
    if (Node* cell = Instantiate(kCellTemplate, *routeParent)) cells.push_back(cell->Get<LogicalThinkingRoute>());
  }
  // The grid gets a frame to lay out the cells before it is switched off. Inits must come after
  // that, since it places the leader by a cell's world position.
  co_await NextFrame();
  routeParent->Get<Grid>()->SetEnabled(false);
  Inits(1);
}

// Starts a stage at its first route. The cells must exist by now, and in stage 2 the old ones must
// have been hidden first.
void LogicalThinkingGame::Inits(int stageNum) {
  stage = stageNum;
  stage1route = main.quesContents->routeNum1;
  stage2route = main.quesContents->routeNum2;
  routenums = 1;
  for (const RouteStep& step : StageSteps()) {
    // The underlays of all gap cells of the stage appear at once, whereas currentgameroute frames
    // just those of the route in play. Keys outside the board are skipped here.
    if (IsGapCell(step) && step.key >= 0 && step.key < static_cast<int>(cells.size())) {
      cells[step.key]->route->node().SetActive(true);
    }
  }
  currentgameroute(1);
  // The leader already stands on path index 0, so its first walk begins at index 1.
  indexnum = 1;
  if (!current.cells.empty()) PlaceLeader(current.cells.front());
}

void LogicalThinkingGame::PlaceLeader(int cell) {
  Skeleton_leader->node().SetWorldPosition(cells.at(cell)->node().worldPosition());
}

// `cells` and `gaps` of the plan run in parallel: `gaps[i]` says whether path cell i is still to
// be filled. Keys are looked up with at(), which throws on one outside the board.
void LogicalThinkingGame::currentgameroute(int routenum) {
  current = PlanRoute(StageSteps(), routenum);
  for (size_t i = 0; i < current.cells.size(); ++i) {
    Log("{}", current.gaps[i] ? "行走路线和填充路线重合====" : "行走路线和填充路线不重合====");
    if (current.gaps[i]) cells.at(current.cells[i])->routeframe->node().SetActive(true);
  }
  StartRoutine(createOptions());
}

Routine LogicalThinkingGame::createOptions() {
  // DrawBars asks for numbers with both ends included, while RandomInt leaves out its upper end,
  // hence the + 1. No result means the route's gap can't be split into bars, and the game quits
  // with an error.
  const auto bars = DrawBars(current.gapCount, [](int low, int high) { return RandomInt(low, high + 1); });
  if (!bars) co_return QuitWithError(*this, "网络数据异常");
  std::array<int, 3> choicenumlist{bars->right1, bars->right2, bars->wrong};
  choicetotalnum = bars->right1 + bars->right2 + bars->wrong;
  co_await NextFrame();
  // A shuffle in place: position i swaps with a random one from i to 2, so the last round leaves
  // its number where it is.
  for (int i = 0; i < 3; ++i) std::swap(choicenumlist[i], choicenumlist[RandomInt(i, 3)]);
  for (int i = 0; i < 3; ++i) {
    const int squares = choicenumlist[i];
    // After the shuffle a bar is known by its number of squares alone. The node's name carries the
    // verdict to clickOption.
    const bool isRight = squares == bars->right1 || squares == bars->right2;
    choicelist[i]->node().name = isRight ? "trueoption" : "falseoption";
    optionsGrid(isRight ? squares : bars->wrong, *choicelist[i]);
  }
  // The row places the bars within this frame and is then switched off, so that it doesn't move
  // them while clickOption hides or shakes one.
  co_await NextFrame();
  optionbg->node().Get<Row>()->SetEnabled(false);
}

// Builds one bar and notes its length in `optionSquares`, from which answerRight learns how many
// cells to fill. The side of a square depends on the total over all three bars, so
// `choicetotalnum` must be set before the first call. A fill colour that can't be read gives clear
// squares, an unreadable outline none.
void LogicalThinkingGame::optionsGrid(int optionnum, Button& parent) {
  const BarColors colors = BarColor(optionnum);
  const Color fill = ReadHtmlColor(colors.fill).value_or(kClear);
  const std::optional<Color> line = ReadHtmlColor(colors.outline);
  const float side = SquareSide(choicetotalnum);
  const size_t index = std::ranges::find(choicelist, Handle<Button>(parent)) - choicelist.begin();
  if (index < optionSquares.size()) optionSquares[index] = optionnum;
  const Builder button(parent.node());
  for (int k = 0; k < optionnum; ++k) {
    const auto square =
        button.Image(fmt::format("square{}", k), {.size = Vec2(side)}, {.art = "ui/tile", .color = fill});
    if (line) square->outline = Image::Outline{.color = *line, .distance = kOutlineDistance};
  }
  parent.node().SetRectSize({optionnum * side, side});
}

// Waits until the spoken task is over, then shows the hand for 4 s: 1 s of delay and three flashes
// of 0.5 s out and 0.5 s in. A tap on a bar stops the routine through `guide`, which is why
// clickOption hides the hand itself.
Routine LogicalThinkingGame::NoviceGuidanceTip(float audioTime) {
  co_await Seconds(audioTime);
  handHandle->SetActive(true);
  handSprite->color.a = 1;
  // The hand waits once before it flashes, not before each flash.
  const auto flash = tween::Sequence(*this)
                         .Append(tween::Fade(handSprite, 0, kHandFadeSeconds))
                         .Append(tween::Fade(handSprite, 1, kHandFadeSeconds))
                         .Loops(kHandFlashes)
                         .Delay(kHandDelay);
  Play("tipSound.mp3");
  co_await flash;
  handHandle->SetActive(false);
}

void LogicalThinkingGame::clickOption(int index) {
  Log("点击选项======{}", index);
  guide.Stop();
  handHandle->SetActive(false);
  if (voice) voice->Stop();
  // The mask holds off further taps until the answer has played out: answerRight lifts it after a
  // right bar, the end of the shake after a wrong one.
  RayCastMask->SetActive(true);
  Button& button = *choicelist[index];
  if (button.node().name == "trueoption") {
    Log("回答正确");
    Play("correctSound.mp3");
    button.node().SetActive(false);
    StartRoutine(answerRight(index));
    return;
  }
  Log("回答错误");
  Play("wrongSound.mp3");
  tween::PunchPosition(button.node(), kShake, kShakeSeconds, kShakeVibrato, 1).OnComplete(*this, [this] {
    // While a right bar is still filling the mask stays up; answerRight lifts it then.
    if (!filling) RayCastMask->SetActive(false);
  });
  Skeleton_leader->Reinitialize();
  LeaderOnce("amazed");
}

Routine LogicalThinkingGame::answerRight(int index) {
  ++routetrueindex;
  filling = true;
  // A first right bar fills from the first gap cell, whatever path leads up to it.
  if (routetrueindex == 1) fillindex = current.stepsBeforeGap;
  // Example: with 2 steps before the gap and bars of 3 and 2 squares, the first bar tapped, say
  // the 3, fills path indices 2 to 4. `fillindex` is left at 5, so the second fills 5 and 6. The
  // minimum keeps a bar from running past the end of the path.
  const int until = std::min(fillindex + optionSquares[index], static_cast<int>(current.cells.size()));
  for (; fillindex < until; ++fillindex) {
    LogicalThinkingRoute& cell = *cells.at(current.cells[fillindex]);
    tween::Scale(cell.routefill->node(), 1, kFillSeconds);
    cell.routeframe->node().SetActive(false);
    co_await Seconds(kFillSeconds);
  }
  filling = false;
  RayCastMask->SetActive(false);
  // The gap takes two right bars. After the first the player chooses again; after the second the
  // mask goes back up for the walk.
  if (routetrueindex < 2) co_return;
  LeaderLoop("run");
  RayCastMask->SetActive(true);
  StartRoutine(leaderMove());
}

Routine LogicalThinkingGame::leaderMove() {
  while (indexnum < static_cast<int>(current.cells.size())) {
    Play("leaderjump.mp3");
    co_await tween::MoveWorld(Skeleton_leader->node(), cells.at(current.cells[indexnum])->node().worldPosition(),
                              kStepSeconds)
        .Ease(Ease::Linear);
    ++indexnum;
  }
  // The next route in this stage starts from index 0, so the leader first walks from where it
  // stopped to that route's first cell. Inits sets 1 instead, because it puts the leader there
  // itself.
  indexnum = 0;
  Skeleton_leader->node().SetActive(false);
  RayCastMask->SetActive(false);
  // The end is known before the route ends its stage, so that the level is stored and posted once.
  if (stage == 2 && routenums >= stage2route && !std::exchange(finished, true)) {
    Log("游戏结束数据上报======");
    GameFinsidh();
  }
  // stageChange leaves the view without data when the route has no end animation; the stage then
  // moves on at once.
  if (!Skeleton_routeend->data()) co_return stageEnd();
  routeendMask->SetActive(true);
  Skeleton_routeend->node().SetActive(true);
  if (music) music->Pause();
  co_await Skeleton_routeend->Play("animation");
  if (music) music->Resume();
  routeendMask->SetActive(false);
  Skeleton_routeend->SetData({});
  Skeleton_routeend->node().SetActive(false);
  stageEnd();
}

// Chooses what follows a finished route. With `stage1route` at 3, routes 1 and 2 lead to
// resetInist and route 3 to stage 2.
void LogicalThinkingGame::stageEnd() {
  if (stage == 1 && routenums >= stage1route) {
    UpLoadBILog::logicThinkGame_intoandfinish_BI("阶段1完成");
    Log("进入第二阶段===");
    stage = 2;
    Initsstage2();
  } else if (stage == 2 && routenums >= stage2route) {
    Log("游戏结束======");
    LoadScene("LogicalThinkingList");
  } else {
    resetInist();
  }
}

// The order matters: resetOption clears `current` and the bars before the new plan fills them, and
// the count goes up before stageChange and LeaderLoop read it.
void LogicalThinkingGame::resetInist() {
  resetOption();
  ++routenums;
  currentgameroute(routenums);
  Log("第几条路线===阶段{}{}", stage, routenums);
  stageChange(stage);
  voice = Play(fmt::format("titlesound_route{}_{}.mp3", stage, routenums));
  LeaderLoop("idle");
  Skeleton_leader->node().SetActive(true);
}

// Prepares the end animation of route `routenums`, so that number must be set before the call.
// Route 1 takes entry 0; a route beyond the list gets empty data, which leaderMove reads as no
// animation.
void LogicalThinkingGame::stageChange(int stageNum) {
  LoadResources& art = LoadResources::ins();
  const auto& ends = stageNum == 1 ? art.logicThinking_route1endList : art.logicThinking_route2endList;
  const auto& clips = stageNum == 1 ? art.logicThinking_route1endClipList : art.logicThinking_route2endClipList;
  const size_t entry = routenums - 1;
  Skeleton_routeend->SetData(entry < ends.size() ? ends[entry] : SkeletonRef());
  if (Skeleton_routeend->data() && entry < clips.size()) InitDragSpine(*Skeleton_routeend, clips[entry]);
}

// Undoes what a route did to the bars: shows those that were tapped, removes their squares and
// takes the verdict off their names. The row goes back on so that createOptions can have the new
// bars laid out.
void LogicalThinkingGame::resetOption() {
  for (Node* child : std::views::transform(optionbg->node().children(), [](const auto& c) { return c.get(); })) {
    child->SetActive(true);
  }
  for (size_t i = 0; i < choicelist.size(); ++i) {
    choicelist[i]->node().DestroyChildren();
    choicelist[i]->node().name = fmt::format("option{}", i + 1);
  }
  optionbg->node().Get<Row>()->SetEnabled(true);
  fillindex = routetrueindex = 0;
  optionSquares = {};
  current = {};
}

void LogicalThinkingGame::Initsstage2() {
  LoadResources& art = LoadResources::ins();
  // The board is emptied before Inits(2), which shows the underlays and frames of the new stage on
  // the same cells.
  for (Handle<LogicalThinkingRoute>& cell : cells) {
    cell->route->SetSprite(art.LogicalThinking_gridunderlay2);
    cell->route->node().SetActive(false);
    cell->routeframe->node().SetActive(false);
    tween::Scale(cell->routefill->node(), 0, 0);
  }
  resetOption();
  gamebg->SetSprite(art.LogicalThinking_stagebg2);
  Skeleton_stagebg->SetData(art.logicThinking_stagebg2);
  Skeleton_stagebg->Loop("animation");
  // Resets `routenums` to 1, which stageChange(2) below relies on to take the first end animation.
  Inits(2);
  Skeleton_leader->Reinitialize();
  Skeleton_leader->node().SetActive(true);
  Skeleton_leader->PlayThenLoop("appear", "idle");
  if (music) music->Destroy();
  music = Play("stage2Bgm.mp3", true);
  voice = Play("titlesound_route2_1.mp3");
  stageChange(2);
}

// Stores the result under the account's keys and posts it. `stored` stays empty when the key
// doesn't exist, so that FinishLevel can tell no record from a stored 0.
void LogicalThinkingGame::GameFinsidh() {
  auto& thinking = Get<TinkingControl>();
  thinking.isglobalendgame = true;
  main.download = 0;
  UpLoadBILog::logicThinkGame_intoandfinish_BI("阶段2完成");
  UpLoadActive::ins().JudgeActiveRequest(promotion::kLogicalThinking);

  const int level = levelProgress.CurrQuesIndex;
  const std::string global = commonKey + "Globallevel", located = commonKey + "currentlevel";
  const std::optional<int> stored = Prefs().Has(global) ? std::optional(Prefs().GetInt(global)) : std::nullopt;
  if (stored && *stored < level) Log("通过了新解锁的关卡");
  if (!stored) Log("通过没有保存过的了关卡");
  const LevelEnd end = FinishLevel(stored, level, ParseInt(main.passedLevel).value_or(0),
                                   {.count = static_cast<int>(main.testDetails_LogicThink.size())});
  // A value other than 0 tells the map's LevelPos to keep the stored progress and not overwrite it
  // with the numbers from `main`.
  thinking.Globallevel = level;
  if (end.globallevel) Prefs().SetInt(global, *end.globallevel);
  Prefs().SetInt(located, end.currentlevel);
  // Started on HttpRequest and not on this screen, since stageEnd may load the map before the
  // reply arrives. The passed level is read back after the write above, so the post carries what
  // is stored.
  HttpRequest::Instance().StartRoutine(LogicThinkSubmitResult(Prefs().GetInt(global), end.currentlevel));
}

Routine LogicalThinkingGame::LogicThinkSubmitResult(int passed, int located) {
  const Main& main = Main::Instance();
  const auto version = ParseInt(main.versionName), themeId = ParseInt(main.themeId);
  // Version and theme go out as numbers, the two levels as strings. If either number can't be
  // parsed, nothing is posted and an error text is shown.
  if (!version || !themeId) co_return DispatchUIEvent(UIEventCode::ShowErrorText, std::string("数据发送失败"));
  const Json body = Json::Object{{"version", *version},
                                 {"themeId", *themeId},
                                 {"reqNum", main.reqNum},
                                 {"passedLevel", std::to_string(passed)},
                                 {"locatedLevel", std::to_string(located)}};
  const HttpReply reply = co_await KivTool::Post(Defines::BaseUrl() + Defines::SaveLogicThink, body.Dump());
  if (reply.ok()) co_return Log("逻辑思维游戏结果上报成功{}", reply.body);
  NetErrorToken(reply);
}

void LogicalThinkingGame::BuildScene(Builder scene) {
  const auto canvas = scene.Canvas("GameCanvas");
  canvas.node().tag = "Canvas";
  auto& game = canvas.Add<LogicalThinkingGame>();
  game.GameCanvas = canvas;
  const auto parent =
      canvas.Child("gameparent", {.size = {Tools::ScreenWidth_Reference, Tools::ScreenHeight_Reference}});
  game.gameparent = parent;
  game.gamebg = parent.Image("gamebg", {.size = kBackdrop}, {.color = palette::kCream, .mode = ImageMode::Cover});
  game.gamebg->color = kWhite;
  game.Skeleton_stagebg = parent.With<SkeletonView>("Skeleton_stagebg", {.size = kBackdrop});
  const Vec2 board{kCell.x * kBoardColumns, kCell.y * kBoardCells / kBoardColumns};
  game.routeParent = parent.Grid("routeParent", {.at = kBoardAt, .size = board},
                                 {.align = {0, 1}, .cell = kCell, .columns = kBoardColumns});
  // The leader has a layer of its own, with the place and size of the board, so that the grid
  // doesn't lay it out as one more cell.
  game.leaderLayer = parent.Child("leaderLayer", {.at = kBoardAt, .size = board});
  game.Skeleton_leader =
      Builder(*game.leaderLayer).With<SkeletonView>("Skeleton_leader", {.size = kLeader, .scale = kLeaderScale});
  game.optionbg = parent.Image("optionbg", {.at = kOptionBarAt, .size = kOptionBar}, {.mode = ImageMode::Sliced});
  auto& row = game.optionbg->node().Add<Row>();
  row.spacing = {90, 0};
  for (int i = 0; i < 3; ++i) {
    const auto option =
        Builder(game.optionbg->node()).Button(fmt::format("option{}", i + 1), {.size = {150, 150}}, {.color = kClear});
    // This row sets the squares of one bar side by side; optionsGrid later fits the button's width
    // to them.
    option.node().Add<Row>();
    game.choicelist[i] = option;
  }
  game.handHandle = parent.Child("handHandle", {.at = kOptionBarAt + Vec2(80, -60), .hidden = true});
  game.handSprite = Builder(*game.handHandle).Image("handSprite", {.size = {190, 190}, .pivot = Vec2(0.3f, 0.9f)});
  game.masks = BuildEdgeMasks(parent, kBackdrop, palette::kCream);
  game.routeendMask =
      parent.Blocker("routeendMask", {.size = kBackdrop * 2.f, .hidden = true}, palette::kInk.WithAlpha(0.4f));
  game.Skeleton_routeend = parent.With<SkeletonView>("Skeleton_routeend", {.size = kBackdrop, .hidden = true});
  game.Skeleton_openshow = parent.With<SkeletonView>("Skeleton_openshow", {.size = kBackdrop});
  game.ReturnBtn = canvas.Button("ReturnBtn", {.anchor = Anchor::TopLeft, .at = {60, -50}, .size = {180, 180}});
  game.RayCastMask = canvas.Blocker("RayCastMask", kFillHidden);
  Instantiate("PauseWindow", canvas);
}

}  // namespace tumbo
