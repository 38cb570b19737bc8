/*
 * Runs one level in which the child and the computer lay two-cell pieces on a grid and score runs
 * of four. Creation reads the question and builds the cells; start picks the first mover, fits
 * sizes to the screen and counts the runs already there. From then on two flags carry the turn:
 * OnUpdate starts the computer's move when isMeHandle is false, and the child's input counts while
 * isMeHandleOne is true. After a move come ScoreJudge, BoardItemStateLogic and GameOverJudge, in
 * that order. While the tutorial runs, logicFourGuide holds its step and decides what a tap does.
 */
#include "games/logicfour/logic_four_game.h"

#include <cmath>

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/requests.h"
#include "core/tools.h"
#include "engine/base/strings.h"
#include "engine/graphics/html_color.h"
#include "engine/input/pointable.h"
#include "engine/io/files.h"
#include "engine/io/store.h"
#include "engine/scene/random.h"
#include "engine/scene/scenes.h"
#include "engine/skeleton/skeleton_reader.h"
#include "engine/tween/tween.h"
#include "games/logicfour/tutorial.h"
#include "reporting/up_load_active.h"
#include "reporting/up_load_bi_log.h"
#include "reporting/up_load_crm.h"
#include "ui/theme_map_exits.h"

namespace tumbo {

using namespace logicfour;

namespace {

constexpr float kBoardShare = 0.8f;  // Of the screen's height, before a phone widens it.
constexpr float kBoardAlpha = 0.9f;
constexpr float kComputerWait = 2;  // Between the child's confirm and the computer's piece.
constexpr float kAiVoiceDelay = 0.5f;
constexpr float kEndWait = 6, kLeaveWait = 4;
constexpr float kEndLinesAt = 2.5f, kEndLineFade = 1;
constexpr float kLineFadeIn = 1, kLineFadeOut = 0.5f, kLineSoundGate = 2;
constexpr float kHandBlink = 0.7f, kHandScale = 1.5f, kHandBelow = 50;
constexpr float kRecordTimeout = 5;
constexpr float kDarkened = 0.7f;
// Upper limits for one drawing: marks beyond these views are left out.
constexpr int kFramePool = 64, kStarPool = 16;
constexpr int kRotationStep = 90, kFullTurn = 360;
constexpr int kLevelsPerMonthEntry = 11;
constexpr int kLevelsPerPage = 10;
constexpr char kBadBoard[] = "网络数据异常";

// A turn in whole degrees, 0 to 359.
int Normalised(float degrees) {
  // C++ keeps the sign in a remainder, hence the added turn: -90 stays -90, then becomes 270. The
  // floor cuts fractions, 89.9 to 89, and Partner knows quarter turns only, so the pieces must be
  // turned in exact steps.
  const int whole = static_cast<int>(std::floor(degrees));
  return ((whole % kFullTurn) + kFullTurn) % kFullTurn;
}

Handle<SkeletonView> MakeView(Node& parent, const SkeletonRef& data, const std::string& name) {
  Node& node = parent.AddChild(name);
  auto& view = node.Add<SkeletonView>(data);
  view.FitToBounds();
  node.SetActive(false);
  return view;
}

// Gives null when the bundle does not load, and each caller tests for that: rings, end animations
// and marks are decoration the level can do without.
Task<SkeletonRef> BundleSkeleton(std::string bundle, std::string asset) {
  const auto loaded = co_await HttpRequest::GetAssetBundle("file://" + Tools::ABSpinePathNoFile("") + bundle);
  co_return loaded ? LoadSkeleton(*loaded, asset) : nullptr;
}

}  // namespace

void LogicFourGameController::OnCreate() {
  BindUIEvent({UIEventCode::LogicFourDragEnd, UIEventCode::LogicFourDraging, UIEventCode::LogicFourBoardTouchDown,
               UIEventCode::LogicFourMyItemTouchDown, UIEventCode::NoviceVideoEnd});
  GetMainInfo();
  main.currentScene = SceneIndex::LogicFourGame;
  InitMyIconAndSkinFromDownload();
  StartRoutine(InitResLocalAndFromDownload());
  // The guide plays on the first level until its key says otherwise.
  turns.logicFourGuide = levelProgress.CurrQuesIndex < 2 ? Prefs().GetInt("logicfour_guide", 0) : kNoTutorial;
  // Read after the guide's step is set, because the clips are loaded only when tutorial() holds.
  // On false no cells are built, and OnStart, OnUpdate and ExecuteUIEvent test `readable` before
  // they touch the board.
  readable = InitDataFromDownloadJson();
  if (readable) InitBoard();
}

bool LogicFourGameController::InitDataFromDownloadJson() {
  const QuesContent& content = testDetail().quesContents;
  if (!content.aiDifficulty.empty()) aiDifficulty = content.aiDifficulty;
  if (!content.chessOrder.empty()) chessOrder = content.chessOrder;
  corlorValue = content.chessboardColor;
  // Filled by position, so the order of the paths must follow the order of the fields.
  sounds = {content.regretAudio.localPath, content.userPlayAudio.localPath, content.aiPlayAudio.localPath,
            content.rotateAudio.localPath, content.putPieceAudio.localPath, content.successAudio.localPath,
            content.failAudio.localPath};
  for (const model::SoundData& sound : content.guideAudioList) guideAudioList.push_back(sound.localPath);
  if (turns.tutorial()) {
    // Clips loaded ahead for their lengths, which time the guide. One that is past the end of the
    // list or not loaded yet has no length, and a wait for it takes no time.
    for (const int index : {0, 1, 2, 3, 4, 7, 12, 13}) {
      if (static_cast<size_t>(index) >= guideAudioList.size()) continue;
      audioManager.GetAudioClip(guideAudioList[static_cast<size_t>(index)],
                                {*this, [this, index](const ClipRef& clip) { guideClip[index] = clip; }});
    }
  }
  // A board that cannot be read whole would have every scan read past its end.
  std::vector<std::string> cells;
  for (const model::PieceList& cell : content.pieceList) cells.push_back(cell.piece);
  // Sizes left out mean 8 rows of 10, which then needs exactly 80 cells.
  const std::string rows = content.lineSize.empty() ? "8" : std::string(content.lineSize);
  const std::string columns = content.columnSize.empty() ? "10" : std::string(content.columnSize);
  auto read = Board::Read(rows, columns, cells);
  if (!read) {
    LogError("{}", read.failure().reason);
    return false;
  }
  boardItemState = *std::move(read);
  runMarks = Marks(boardItemState.size());
  endLinesStarted.assign(static_cast<size_t>(boardItemState.size()), false);
  return true;
}

void LogicFourGameController::InitBoard() {
  const float height = std::floor(kBoardShare * Tools::ScreenHeight());
  const int rows = boardItemState.rows(), columns = boardItemState.columns();
  // The longer side is fitted into the height: on a screen 1000 high, 8 rows of 10 columns get
  // cells of 800 / 10 = 80.
  float cell = height / static_cast<float>(std::max(rows, columns));
  // Half of the excess width is used: for 8 rows of 10 the factor is (10 / 8 - 1) * 0.5 + 1 =
  // 1.125, so cells of 80 become 90 and the board 900 by 720.
  if (columns > rows && Tools::IsPhone()) {
    // A phone is wider than a pad, so a wide board grows into the room at its sides.
    cell *= (static_cast<float>(columns) / static_cast<float>(rows) - 1) * 0.5f + 1;
  }
  cellSize = {cell, cell};
  boardSize = {cell * static_cast<float>(columns), cell * static_cast<float>(rows)};
  boardImage->node().size = boardSize;
  boardBG->node().size = boardSize * 1.005f;
  Node& cells = *cellLayer;
  cells.size = boardSize;
  for (int i = 0; i < boardItemState.size(); ++i) {
    Node& node = cells.AddChild(fmt::format("BoardItem{}", i));
    auto& image = node.Add<Image>();
    image.hitTarget = true;
    node.size = cellSize * 0.94f;
    PlaceOnCell(node, i);
    node.Add<Pointable>().onUp.Connect(*this, [](const PointerEvent& event) {
      DispatchUIEvent(UIEventCode::LogicFourBoardTouchDown, Vec3(event.position, 0));
    });
    boardItem.push_back(image);
    // Four lines per cell, in the order of the direction codes: LineAt computes its index from
    // exactly this order.
    for (int direction = 0; direction < 4; ++direction) {
      Node& line = lineLayer->AddChild(fmt::format("Line{}_{}", direction + 1, i));
      auto& lineImage = line.Add<Image>();
      lineImage.color = kClear;
      line.size = cellSize;
      PlaceOnCell(line, i);
      line.SetActive(false);
      boardItemLines.push_back(lineImage);
    }
  }
  for (Handle<Image> piece : {myItem, redFrame, yourItem}) piece->node().size = {2 * cell, cell};
  guideArea->node().size = cellSize;
}

// The origin is the board's middle and y points up, while rows count downwards. With 10 columns, 8
// rows and cells of 80, cell 13 is row 1, column 3, and lies at x = -400 + 3.5 * 80 = -120, y =
// 320 - 1.5 * 80 = 200.
void LogicFourGameController::PlaceOnCell(Node& node, int cell) const {
  const int row = cell / boardItemState.columns(), column = cell % boardItemState.columns();
  node.position = {-boardSize.x / 2 + (static_cast<float>(column) + 0.5f) * cellSize.x,
                   boardSize.y / 2 - (static_cast<float>(row) + 0.5f) * cellSize.y};
}

Vec2 LogicFourGameController::CellOnScreen(int cell) const {
  return boardItem.at(static_cast<size_t>(cell))->node().worldPosition();
}

std::optional<int> LogicFourGameController::pieceCell() const { return CellUnder(myItem->node()); }

std::optional<int> LogicFourGameController::CellUnder(const Node& piece) const {
  // The piece's anchor is the cell that strictly holds its reference point.
  const Vec2 point = piece.position + boardSize / 2.f;
  // Turns y over to count from the top, which undoes PlaceOnCell: on a board of 800 by 640 with
  // cells of 80, (-120, 200) becomes (280, 120), then column 3.5 and row 1.5, which is cell 13.
  const Vec2 fromTop{point.x, boardSize.y - point.y};
  const float column = fromTop.x / cellSize.x, row = fromTop.y / cellSize.y;
  // A point on a grid line, or on or beyond the left or top edge, belongs to no cell; the casts
  // that follow then cut only positive values.
  if (column <= 0 || row <= 0 || column == std::floor(column) || row == std::floor(row)) return {};
  const int c = static_cast<int>(column), r = static_cast<int>(row);
  if (c >= boardItemState.columns() || r >= boardItemState.rows()) return {};
  return r * boardItemState.columns() + c;
}

int LogicFourGameController::pieceRotation() const { return Normalised(myItem->node().rotation.z); }

// Needs the board's size from InitBoard and may run once only, since scales, sizes and positions
// are multiplied in place: a second call would change them again.
void LogicFourGameController::AdaptRes() {
  const float byWidth = Tools::ScreenWidth() / Tools::PhoneScreenWidth_Reference;
  const float byHeight = Tools::ScreenHeight() / Tools::PhoneScreenHeight_Reference;
  // Each element's size follows the screen's width.
  const Handle<Node> elements[] = {AIThinking,
                                   myItem->node(),
                                   myItemShow->node(),
                                   redFrame->node(),
                                   yourItem->node(),
                                   yourItemShow->node(),
                                   myOkButton->node(),
                                   yourOkButton->node(),
                                   myTakeBackButton2->node(),
                                   AIButton->node(),
                                   myIcon->node(),
                                   yourIcon->node(),
                                   myIconMask->node(),
                                   yourIconMask->node(),
                                   myIconFrame->node(),
                                   yourIconFrame->node(),
                                   scorePanel,
                                   back->node(),
                                   mySurplusBG->node(),
                                   yourSurplusBG->node(),
                                   myArea,
                                   yourArea,
                                   whoFirst,
                                   guideHand->node()};
  // This rescales the three pieces too, which InitBoard had fitted to the cells; that is why their
  // size is set again at the end.
  for (const Handle<Node>& element : elements) Tools::RectAdapt(*element);
  if (!Tools::IsPhone()) {
    scorePanel->scale *= 1.3f;
    back->node().size *= 1.5f;
  }
  Tools::RectYAdaptLogicFour(gameBG->node());
  // With byHeight 0.5 the rectangle is then made twice the screen, and scaled by 0.5 it covers the
  // screen exactly. From 1 upwards the screen's own size is enough.
  gameBG->node().scale = Vec2(byHeight);
  // Scaled down, the background is drawn larger so that it still covers the screen.
  gameBG->node().SetRectSize(Vec2(Tools::ScreenWidth(), Tools::ScreenHeight()) / std::min(byHeight, 1.f));
  for (const Handle<Text>& text :
       {textMyScore, textYourScore, mySurplusNumbers, yourSurplusNumbers, textDot, gameOverText, whoFirstText}) {
    Tools::TextAdapt(text->node());
  }
  gameOverBG->node().SetRectSize({Tools::ScreenWidth(), Tools::ScreenHeight()});
  // The round masks follow their size.
  for (const Handle<Image>& mask : {myIconMask, yourIconMask}) {
    mask->node().Get<Mask>()->cornerRadius = mask->node().size.x / 2;
  }
  // The parts of each side keep their places in proportion, and the sides stand in the middle of the room beside
  // the board.
  const std::function<void(Node&)> spread = [&](Node& parent) {
    for (const auto& child : parent.children()) {
      child->position *= byWidth;
      spread(*child);
    }
  };
  for (const Handle<Node>& side : {myArea, yourArea, scorePanel}) spread(*side);
  // A screen 1600 wide with a board of 900 leaves 350 on each side, and the sides go to 625 left
  // and right of the middle: halfway between 450 and 800.
  const float room = (Tools::ScreenWidth() - boardSize.x) / 2;
  myArea->position.x = -(boardSize.x + room) / 2;
  yourArea->position.x = (boardSize.x + room) / 2;
  // The pieces are as large as two of the board's cells.
  for (Handle<Image> piece : {myItem, redFrame, yourItem}) piece->node().size = {2 * cellSize.x, cellSize.y};
}

Routine LogicFourGameController::InitResLocalAndFromDownload() {
  LoadResources& art = LoadResources::ins();
  const QuesContent& content = testDetail().quesContents;
  ShowWhenLoaded(boardBG, art.boardBG);
  ShowWhenLoaded(back->node().Get<Image>(), art.back);
  ShowWhenLoaded(redFrame, art.redFrame);
  ShowWhenLoaded(guideArea, art.guideArea);
  ShowWhenLoaded(myItem, art.item_yellow);
  const auto dress = [this](std::string_view path, const Sprite& sprite) {
    if (Node* found = node().Find(path)) ShowWhenLoaded(found->Get<Image>(), sprite);
  };
  ShowWhenLoaded(myIconMask, art.frame_mask);
  ShowWhenLoaded(yourIconMask, art.frame_mask);
  dress("myArea/myIconFrameTransform/myIconFrame", art.iconFrame);
  dress("yourArea/AIIconFrameTransform/yourIconFrame", art.iconFrame);
  dress("myArea/mySurplusBG", art.item_surplus_bg);
  dress("yourArea/yourSurplusBG", art.item_surplus_bg);
  ShowWhenLoaded(whoFirst->Get<Image>(), art.item_surplus_bg);
  ShowWhenLoaded(gameOverBG, art.item_surplus_bg);
  dress("scoreBG", art.scoreBG);
  // A skin picture applied earlier stays.
  co_await Loaded(art.gameBG);
  if (!gameBG->sprite()) gameBG->SetSprite(art.gameBG);

  const auto show = [](Handle<Image> image, const FileRecord& file, float alpha) {
    ShowPicture(image, file, true);
    image->color = kWhite.WithAlpha(alpha);
  };
  show(myItem, content.userPiece, 0.7f);
  show(myItemShow, content.userPiece, 1);
  show(yourItemShow, content.aiPiece, 1);
  show(yourIcon, content.aiAvatar, 1);
  // `into` is kept by reference until the picture has loaded, so it must be a member, never a
  // local. An empty path leaves the sprite as it is.
  const auto keep = [this](const FileRecord& file, Sprite& into) {
    if (file.localPath.empty()) return;
    HttpRequest::Instance().GetLocalTexture2D(file.localPath, file.size, {*this, [&into](const TextureRef& texture) {
                                                                            into = Tools::CreateSprite(texture, true);
                                                                          }});
  };
  keep(content.userBoardPiece, pictures.myInBoard);
  keep(content.aiBoardPiece, pictures.yourInBoard);
  // In the order of the direction codes, since the lines are looked up by direction - 1: the
  // 45-degree picture serves kDownLeft, the 135-degree one kDownRight. The same holds for the
  // computer's list.
  const FileRecord* myLines[] = {&content.userHorizontalLine, &content.userVerticalLine, &content.user45DegreesLine,
                                 &content.user135DegreesLine};
  const FileRecord* yourLines[] = {&content.aiHorizontalLine, &content.aiVerticalLine, &content.ai45DegreesLine,
                                   &content.ai135DegreesLine};
  for (size_t d = 0; d < 4; ++d) {
    keep(*myLines[d], pictures.myLines[d]);
    keep(*yourLines[d], pictures.yourLines[d]);
  }
  co_await Loaded(art.boardItemDefault, pictures.myInBoard, pictures.yourInBoard);
  BoardItemStateLogic(turns.isMeHandle);
  co_await LoadRings();
}

Routine LogicFourGameController::LoadRings() {
  const SkeletonRef ring = co_await BundleSkeleton("logicfour_frame", "quan_SkeletonData");
  if (!ring) co_return;
  // The pairs carry the address of each member, so the new view is stored in the controller
  // itself. Until then both handles are empty, which is why the guide and OnUpdate test them
  // first.
  for (auto [view, parent] : {std::pair{&AIIconFrameAnimation, AIIconFrameTransform},
                              std::pair{&myIconFrameAnimation, myIconFrameTransform}}) {
    *view = MakeView(*parent, ring, "quan_SkeletonData");
    (*view)->Loop("idle");
  }
  // Each ring is as wide as its avatar's frame, and lies on it.
  for (auto [view, frame] :
       {std::pair{AIIconFrameAnimation, yourIconFrame}, std::pair{myIconFrameAnimation, myIconFrame}}) {
    Node& ring = view->node();
    ring.scale = Vec2(frame->node().size.x / ring.size.x);
    ring.position = frame->node().position;
  }
}

void LogicFourGameController::InitMyIconAndSkinFromDownload() {
  LoadResources& art = LoadResources::ins();
  ShowWhenLoaded(myIcon, art.my_icon);
  const std::string folder = Tools::path("");
  HttpRequest::Instance().GetLocalTexture2DLogicFour("file://" + folder + "logicfour_user_icon.png",
                                                     {*this, [this](const TextureRef& texture) {
                                                        myIcon->SetSprite(Tools::CreateSprite(texture));
                                                        LogError("更新在线头像");
                                                      }});
  // The skin is taken only when it is whole, by the size that came with it.
  const std::string skin = folder + "logicfour_user_skin.png";
  // With no size saved the text is "0", which no file can match, because an empty one is refused
  // as well.
  const auto expected = ParseInt(Prefs().GetString("logicfour_skin_size", "0"));
  const auto size = FileSize(skin);
  if (!expected || !size || *size == 0 || static_cast<int64_t>(*size) != *expected) return;
  HttpRequest::Instance().GetLocalTexture2DLogicFour(
      "file://" + skin,
      {*this, [this](const TextureRef& texture) { gameBG->SetSprite(Tools::CreateSprite(texture)); }});
}

Routine LogicFourGameController::LoadAni() {
  co_await NextFrame();
  const float scale = 0.8f * Tools::ScreenHeight() / Tools::PhoneScreenHeight_Reference;
  // A bundle that does not load leaves the handle empty, and GameOverLogic then goes on without
  // the animation.
  if (const SkeletonRef win = co_await BundleSkeleton("logicfour_win", "jiangli_SkeletonData")) {
    winAnimation = MakeView(*centerAnimationPosition, win, "jiangli_SkeletonData");
    winAnimation->node().scale = Vec2(scale);
  }
  if (const SkeletonRef fail = co_await BundleSkeleton("logicfour_fail", "guli_SkeletonData")) {
    failAnimation = MakeView(*centerAnimationPosition, fail, "guli_SkeletonData");
    failAnimation->node().scale = Vec2(scale);
  }
  const auto pool = [this](const SkeletonRef& data, const char* name, int count,
                           std::vector<Handle<SkeletonView>>& into) {
    if (!data) return;
    for (int i = 0; i < count; ++i) into.push_back(MakeView(*markLayer, data, name));
    // The views of a pool come from the same data, so the first one's width does for the rest. It
    // is tested before the division; at 0 the views keep their scale.
    const float width = into.front()->node().rect().size.x;
    if (width > 0) {
      for (auto& view : into) view->node().scale = Vec2(cellSize.x / width);
    }
  };
  pool(co_await BundleSkeleton("logicfour_score_frame", "dankuang_SkeletonData"), "dankuang_SkeletonData", kFramePool,
       scoreFrameAnimation);
  pool(co_await BundleSkeleton("logicfour_score_star", "xingxing_SkeletonData"), "xingxing_SkeletonData", kStarPool,
       scoreStarAnimation);
}

void LogicFourGameController::PlayBGM() {
  const std::string& music = testDetail().quesContents->backMusic.localPath;
  music.empty() ? audioManager.StopAllClips() : audioManager.PlaySmallAgeBGM(music);
}

void LogicFourGameController::WhoFirst() {
  // "1" gives the child the first move, "0" draws lots, and any other text leaves it to the
  // computer. Both flags start equal, so that a computer's start is picked up by OnUpdate like any
  // later turn.
  const bool childFirst = chessOrder == "1" || (chessOrder == "0" && RandomInt(0, 2) == 0);
  turns.isMeHandle = turns.isMeHandleOne = childFirst;
}

void LogicFourGameController::ShowSurplusNumbers() {
  // Must follow WhoFirst, because at this moment isMeHandle still says who begins. With 78 empty
  // cells the first mover gets 20 pieces and the other 19.
  const PieceCounts counts = CountPieces(boardItemState.EmptyCells());
  intMySurplusNumbers = turns.isMeHandle ? counts.firstMover : counts.other;
  intYourSurplusNumbers = turns.isMeHandle ? counts.other : counts.firstMover;
  mySurplusNumbers->text = fmt::format("{}个", intMySurplusNumbers);
  yourSurplusNumbers->text = fmt::format("{}个", intYourSurplusNumbers);
}

void LogicFourGameController::OnStart() {
  // Said once the scene is built, so that its dialog is there to hear it.
  if (!readable) return QuitWithError(*this, kBadBoard);
  Main::Instance().isLogicFourSuccess = false;
  PlayBGM();
  // How far below the board a piece may lie before Snap sends it back.
  boardBorderYValue = Tools::ScreenHeight() / Tools::PhoneScreenHeight_Reference * 15;
  WhoFirst();
  AdaptRes();
  myTakeBackButton2->onClick.Connect(*this, [this] { TakeBackButtonHandle(); });
  myOkButton->onClick.Connect(*this, [this] { MyOkButtonHandle(); });
  yourOkButton->onClick.Connect(*this, [this] { YourOkButtonHandle(); });
  AIButton->onClick.Connect(*this, [this] { AIButtonHandle(); });
  back->onClick.Connect(*this, [] { DispatchUIEvent(UIEventCode::LogicFourShowPauseWindow, false); });
  LoadResources& art = LoadResources::ins();
  // In the tutorial both buttons start lit, since the step decides whether a press does anything.
  if (turns.tutorial()) {
    SetButton(myOkButton, true, art.spriteConfirm);
    SetButton(myTakeBackButton2, true, art.spriteTakeBack);
  } else {
    SetButton(myOkButton, false, art.spriteConfirmGray);
    SetButton(myTakeBackButton2, false, art.spriteTakeBackGray);
  }
  textMyScore->text = textYourScore->text = "0";
  // homePosition is where the piece waits after each confirm; initMyPosition is the last cell it
  // snapped to, and before the first snap the two are the same.
  initMyPosition = homePosition = myItem->node().position;

  // A question may start with runs on the board, so both sides are counted before the first move.
  ScoreJudge(kComputer);
  ScoreJudge(kChild);
  ShowSurplusNumbers();
  const std::string level = std::to_string(levelProgress.CurrQuesIndex);
  UpLoadBILog::LogicFourJumpModule_LogicfourStart(main.versionName, level);
  UpLoadCRM::CRMRequestNow({.CRMelement4 = "关卡" + level,
                            .CRMoperaName = "3",
                            .CRMblockName = "玩具课",
                            .CRMoperaElement = "逻辑Four",
                            .CRMBehavior = "点击逻辑Four游戏关卡" + level + "CRM统计"});
  StartRoutine(GuideShow());
  CalculateCommonResults();
  StartRoutine(LoadAni());
}

// Counts anew from the whole board and not from the last piece, so it can follow a take-back as
// well as a move, and the score can fall. A run longer than four gives one point, as Board finds
// it once.
void LogicFourGameController::ScoreJudge(int side) {
  const std::vector<Run> runs = boardItemState.Runs(side);
  for (const Run& run : runs) {
    if (side == kChild) {
      runMarks.MarkChildRun(boardItemState, run);
      runMarks.KeepNewChildRuns();
    } else {
      runMarks.MarkComputerRun(boardItemState, run);
    }
  }
  const int score = static_cast<int>(runs.size());
  (side == kChild ? intMyScore : intYourScore) = score;
  (side == kChild ? textMyScore : textYourScore)->text = std::to_string(score);
}

// Takes place and rotation from the piece on the screen, so it must run before anything moves that
// piece; MyOkButtonSubmitHandle, which sends it home, comes last.
bool LogicFourGameController::LayChild() {
  const auto anchor = pieceCell();
  // The edge test holds for the child too, so a piece can never wrap onto the next row.
  if (!anchor || !boardItemState.Lay(*anchor, pieceRotation(), kChild)) return false;
  myTakeBack0 = *anchor;
  myTakeBack1 = *boardItemState.Partner(*anchor, pieceRotation());
  // Held at 0: a take-back frees cells but returns no pieces, so a side can lay more than it was
  // counted.
  intMySurplusNumbers = std::max(0, intMySurplusNumbers - 1);
  mySurplusNumbers->text = fmt::format("{}个", intMySurplusNumbers);
  ++AIHandleNumber;
  MyOkButtonSubmitHandle();
  return true;
}

bool LogicFourGameController::LayComputer(int cell, int rotation) {
  if (!boardItemState.Lay(cell, rotation, kComputer)) return false;
  yourItem->node().rotation.z = static_cast<float>(rotation);
  // Heard after the computer's piece, when the child is next; its counterpart aiPlay follows the
  // child's own confirm. It is left out once the game is over and in the tutorial, which speaks
  // its own clips.
  if (!isOver() && !turns.tutorial()) PlayFile(sounds.userPlay);
  yourTakeBack0 = cell;
  yourTakeBack1 = *boardItemState.Partner(cell, rotation);
  intYourSurplusNumbers = std::max(0, intYourSurplusNumbers - 1);
  yourSurplusNumbers->text = fmt::format("{}个", intYourSurplusNumbers);
  ++AIHandleNumber;
  return true;
}

bool LogicFourGameController::HandleItemByAI(int cell, int rotation) {
  bool laid = false;
  // 360 stands for any turn: 0, 90, 180 and 270 are tried in that order and the first that fits is
  // laid. Any other value tries just that one turn.
  for (const int turn : kRotations) {
    if (rotation != kFullTurn && turn != rotation) continue;
    if ((laid = LayComputer(cell, turn))) break;
  }
  // Judged even when nothing was laid, so a call without a move still notices that no pair of
  // cells is free.
  ScoreJudge(kComputer);
  BoardItemStateLogic(false);
  GameOverJudge();
  return laid;
}

void LogicFourGameController::GameOverJudge() {
  if (boardItemState.HasFreePair()) return;
  // Whichever move filled the board, nothing can be taken back over it.
  if (!turns.tutorial()) SetButton(myTakeBackButton2, false, LoadResources::ins().spriteTakeBackGray);
  gameOverBG->node().SetActive(true);
  BoardItemStateLogic(false);
  // The flag is used up here: later calls find it false and return, so GameOverLogic is not
  // started again, however often the full board is judged.
  if (!std::exchange(isGameOver, false)) return;
  if (!turns.tutorial()) StartRoutine(GameOverLogic());
}

void LogicFourGameController::ExecuteUIEvent(UIEventCode code, const EventData& data) {
  if (!readable) return;
  // The computer's empty turn after the end hands the turn back all the same; the finished board takes no piece.
  const bool childMoves = turns.isMeHandleOne && !isOver();
  switch (code) {
    case UIEventCode::NoviceVideoEnd:
      StartRoutine(GuideShow());
      break;
    case UIEventCode::LogicFourDragEnd:
      if (childMoves && !turns.tutorial()) OnDragged();
      break;
    case UIEventCode::LogicFourBoardTouchDown:
      if (childMoves) OnCellTapped(Vec2(data.Or(Vec3())));
      break;
    case UIEventCode::LogicFourMyItemTouchDown:
      if (childMoves) OnPieceTapped();
      break;
    default:
      break;
  }
}

void LogicFourGameController::OnDragged() {
  PlayFile(sounds.putPiece);
  // The fit test has to follow both the turn and the snap, since it needs the final rotation and
  // the final cell.
  TurnInward();
  Snap();
  RefreshConfirm(true);
  // Has the last word over RefreshConfirm: a piece over taken cells was hidden there, and shows
  // again as long as it lies on a cell.
  if (pieceCell())
    myItem->node().SetActive(true);
  else
    myItem->node().SetActive(false);
}

void LogicFourGameController::OnCellTapped(Vec2 screenPoint) {
  const Vec2 local = pieceLayer->ToLocal(screenPoint);
  if (turns.tutorial()) {
    Node& piece = myItem->node();
    const Vec2 before = piece.position;
    // The piece is moved only to ask which cell the tap hits, then put back, so a tap off the
    // board leaves nothing changed.
    piece.position = local;
    const auto cell = pieceCell();
    piece.position = before;
    if (cell) GuideTap(*cell);
    return;
  }
  PlayFile(sounds.putPiece);
  myItem->node().position = local;
  TurnInward();
  Snap();
  RefreshConfirm(false);
  if (pieceCell()) myItem->node().SetActive(true);
}

void LogicFourGameController::OnPieceTapped() {
  if (turns.tutorial()) {
    const ChildStep* step = ChildStepAt(turns.logicFourGuide);
    if (!step || step->action != GuideAction::TapPiece) return;
    myItem->node().rotation.z = static_cast<float>(step->rotation);
    GuideHandShow(myOkButton->node());
    PlayGuide(*step->sound);
    turns.logicFourGuide = step->next;
    return;
  }
  PlayFile(sounds.rotate);
  // Clockwise: right, down, left, up.
  if (pieceCell())
    myItem->node().rotation.z = static_cast<float>(Normalised(myItem->node().rotation.z - kRotationStep));
  // A turn can point off the board: in the bottom row 0 becomes 270, and TurnInward makes it 90,
  // from where the next tap leads to 0.
  TurnInward();
  RefreshConfirm(false);
}

void LogicFourGameController::TurnInward() {
  if (turns.tutorial()) return;
  const auto anchor = pieceCell();
  if (!anchor) return;
  const int columns = boardItemState.columns(), rows = boardItemState.rows();
  const int row = *anchor / columns, column = *anchor % columns;
  int code = pieceRotation();
  // Each edge turns the piece away from itself; a corner is two edges, taken in turn.
  if (row == 0 && code == 90) code = 270;
  if (column == 0 && code == 180) code = 0;
  // In the top right corner of a board with 10 columns, cell 9 with rotation 0 becomes 180, so the
  // piece covers 9 and 8.
  if (column == columns - 1 && code == 0) code = 180;
  if (row == rows - 1 && code == 270) code = 90;
  if (row == 0 && code == 90) code = 270;
  myItem->node().rotation.z = static_cast<float>(code);
}

void LogicFourGameController::Snap() {
  Node& piece = myItem->node();
  if (const auto cell = pieceCell()) {
    PlaceOnCell(piece, *cell);
    initMyPosition = piece.position;
  }
  const Vec2 at = piece.position;
  const float top = boardSize.y / 2, bottom = -boardSize.y / 2, right = boardSize.x / 2, left = -boardSize.x / 2;
  // The centre of the top row lies half a cell under the top, so the extra 1 keeps a piece just
  // snapped there from being sent back. Below the board there is a leeway of boardBorderYValue in
  // which a piece is not moved.
  if (at.y > top - cellSize.y / 2 + 1 || at.x > right || at.x < left || at.y < bottom - boardBorderYValue) {
    piece.position = initMyPosition;
  }
}

void LogicFourGameController::RefreshConfirm(bool forDrop) {
  const auto anchor = pieceCell();
  // A place off the board and one on taken cells are treated alike. In the tutorial neither of
  // them puts out the button or shows the red frame.
  const bool fits = anchor && boardItemState.Fits(*anchor, pieceRotation());
  LoadResources& art = LoadResources::ins();
  if (fits) {
    SetButton(myOkButton, true, art.spriteConfirm);
    redFrame->node().SetActive(false);
    if (forDrop) myItem->node().SetActive(true);
  } else if (!turns.tutorial()) {
    SetButton(myOkButton, false, art.spriteConfirmGray);
    redFrame->node().SetActive(true);
    if (forDrop) myItem->node().SetActive(false);
  }
}

void LogicFourGameController::SetButton(Handle<Button> button, bool enabled, const Sprite& face) {
  button->interactable = enabled;
  ShowWhenLoaded(button->node().Get<Image>(), face);
}

void LogicFourGameController::MyOkButtonHandle() {
  // Laying a piece clears this flag, so a second press before the computer has answered does
  // nothing.
  if (!turns.isMeHandleOne) return;
  if (turns.tutorial()) return GuideConfirm();
  // Started first but heard half a second later, after the move has been judged; if the move ended
  // the game the clip is dropped.
  StartRoutine(AIPlayAudio());
  MyOkButtonHandleLogic();
}

// Lays the computer's piece where it lies; the child's piece only tries its place, on a copy of the board, and hands
// the turn over when it fits there. Then the computer is judged.
void LogicFourGameController::YourOkButtonHandle() {
  if (const auto cell = CellUnder(yourItem->node())) LayComputer(*cell, Normalised(yourItem->node().rotation.z));
  Board trial = boardItemState;
  if (const auto anchor = pieceCell(); anchor && trial.Lay(*anchor, pieceRotation(), kChild)) {
    myTakeBack0 = *anchor;
    myTakeBack1 = *trial.Partner(*anchor, pieceRotation());
    MyOkButtonSubmitHandle();
  }
  ScoreJudge(kComputer);
  BoardItemStateLogic(false);
  GameOverJudge();
}

// The computer's best placement for score and connection, at once.
void LogicFourGameController::AIButtonHandle() {
  opponent.MaxScoreAndConnect(boardItemState,
                              [this](int cell, int rotation) { return HandleItemByAI(cell, rotation); });
}

void LogicFourGameController::MyOkButtonHandleLogic() {
  // Opens the take-back again, and with it the marks, which BoardItemStateLogic leaves out while
  // it is barred.
  isCannotTakeback = false;
  runMarks.ForgetChildTakeBack();
  LayChild();
  ScoreJudge(kChild);
  BoardItemStateLogic(true);
  // Reset after LayChild has read the angle; done earlier, each piece would be laid to the right.
  myItem->node().rotation.z = 0;
  GameOverJudge();
  // The take-back is lit only for a game that goes on: over a finished board it would undo the last move under the
  // trophy, and nothing puts it out once the game has ended.
  if (!turns.tutorial() && !isOver()) SetButton(myTakeBackButton2, true, LoadResources::ins().spriteTakeBack);
  runMarks.AgeChild();
}

void LogicFourGameController::MyOkButtonSubmitHandle() {
  // Both flags drop together: the child's input is shut off at once, and OnUpdate finds isMeHandle
  // false and starts the computer's turn.
  turns.isMeHandle = turns.isMeHandleOne = false;
  myItem->node().SetActive(false);
  myItem->node().position = initMyPosition = homePosition;
  if (!turns.tutorial()) SetButton(myOkButton, false, LoadResources::ins().spriteConfirmGray);
}

Routine LogicFourGameController::AIPlayAudio() {
  co_await Seconds(kAiVoiceDelay);
  if (!isOver()) PlayFile(sounds.aiPlay);
}

void LogicFourGameController::TakeBackButtonHandle() {
  if (turns.tutorial()) {
    const ChildStep* step = ChildStepAt(turns.logicFourGuide);
    if (!step || step->action != GuideAction::TakeBack) return;
    TakeBackButtonHandleContent();
    PlayGuide(*step->sound);
    GuideFrameShow(19, 270);
    turns.logicFourGuide = step->next;
    return;
  }
  // One take-back per move: it sets isCannotTakeback, and the next confirm clears it. It also has
  // to wait until the computer's turn has ended, as the pieces of both sides are removed together.
  if (isCannotTakeback || !turns.isMeHandleOne || isOver()) return;
  PlayFile(sounds.regret);
  TakeBackButtonHandleContent();
}

// Undoes the last piece of both sides, so the turn stays with the child and the turn flags are
// left alone.
void LogicFourGameController::TakeBackButtonHandleContent() {
  isCannotTakeback = true;
  runMarks.TakeBack();
  myItem->node().rotation.z = 0;
  myItem->node().SetActive(false);
  // The pieces leave the board, but neither side gets its piece back: the counts only ever fall.
  for (int* cell : {&myTakeBack0, &myTakeBack1, &yourTakeBack0, &yourTakeBack1}) {
    // A cell of -1 means there is nothing to undo; the value is set after clearing, so no piece is
    // taken back twice.
    if (*cell >= 0) boardItemState.Set(*cell, kEmpty);
    *cell = -1;
  }
  // The scores are read off the emptied board, so points won by the removed pieces go again.
  ScoreJudge(kChild);
  ScoreJudge(kComputer);
  BoardItemStateLogic(false);
  if (!turns.tutorial()) SetButton(myTakeBackButton2, false, LoadResources::ins().spriteTakeBackGray);
  if (!turns.tutorial()) SetButton(myOkButton, false, LoadResources::ins().spriteConfirmGray);
}

void LogicFourGameController::RefreshTakeBack() {
  if (turns.tutorial() || isOver()) return;
  if (!turns.isMeHandleOne) {
    if (myTakeBackButton2->interactable) SetButton(myTakeBackButton2, false, LoadResources::ins().spriteTakeBackGray);
  } else if (!isCannotTakeback && !myTakeBackButton2->interactable) {
    SetButton(myTakeBackButton2, true, LoadResources::ins().spriteTakeBack);
  }
}

void LogicFourGameController::OnUpdate() {
  if (!readable || whoFirst->active()) return;
  // isMeHandle goes back to true in the same frame, so the turn is started once; isMeHandleOne
  // stays false until AIHandle ends, and that keeps the child out during the two seconds of
  // waiting and the move itself.
  if (!turns.isMeHandle) {
    StartRoutine(AIHandle());
    runMarks.AgeComputer();
    turns.isMeHandle = true;
  }
  // The red frame lies on the piece and turns with it.
  redFrame->node().position = myItem->node().position;
  redFrame->node().rotation = myItem->node().rotation;
  const bool rings = myIconFrameAnimation && AIIconFrameAnimation;
  if (!isOver()) {
    // In steps up to 2 and in step 5 the guide sets the rings itself. A step being played by the
    // computer is stored as a negative number and leaves them alone too.
    if (rings && turns.logicFourGuide > 2 && turns.logicFourGuide != 5) {
      AIIconFrameAnimation->node().SetActive(!turns.isMeHandleOne);
      myIconFrameAnimation->node().SetActive(turns.isMeHandleOne);
    }
    RefreshTakeBack();
  } else if (rings) {
    AIIconFrameAnimation->node().SetActive(false);
    myIconFrameAnimation->node().SetActive(false);
  }
}

Routine LogicFourGameController::AIHandle() {
  co_await Seconds(kComputerWait);
  AIHandleNumber = 0;
  if (turns.tutorial()) {
    if (const ComputerStep* step = ComputerStepAt(turns.logicFourGuide)) {
      turns.logicFourGuide = -step->step;  // Taken, so that the other turn of step 4 and 5 finds nothing.
      // The step's fields are played in this order: wait, words, piece, words, wait, frame and
      // hand. The next step is set after them, so the guide does not move on before the computer
      // has finished.
      if (step->waitForClip) co_await Seconds(GuideClipLength(*step->waitForClip));
      if (step->soundBefore) PlayGuide(*step->soundBefore, false);
      HandleItemByAI(step->cell, step->rotation);
      if (step->soundAfter) PlayGuide(*step->soundAfter);
      if (step->waitAfterSound) co_await Seconds(GuideClipLength(*step->soundAfter));
      if (step->frame) GuideFrameShow(*step->frame, step->frameRotation);
      if (step->handOnTakeBack) GuideHandShow(myTakeBackButton2->node());
      turns.logicFourGuide = step->next;
      if (step->ends) StartRoutine(GuideGameOver());
    }
  } else {
    opponent.Turn(boardItemState, aiDifficulty, RandomInt(0, 3),
                  [this](int cell, int rotation) { return HandleItemByAI(cell, rotation); });
  }
  // Reached whether or not a piece was laid, as otherwise the child would stay shut out.
  turns.isMeHandleOne = true;
}

void LogicFourGameController::PlayFile(const std::string& path) {
  // A missing sound leaves the running one alone; a present one replaces it, but not the music.
  if (path.empty()) return;
  audioManager.StopClipsWithoutBGM();
  audioManager.PlayAudio(path);
}

float LogicFourGameController::GuideClipLength(int index) const {
  const ClipRef& clip = guideClip.at(static_cast<size_t>(index));
  // Without a clip the length is 0, so the guide moves on at once instead of waiting.
  return clip ? clip->length() : 0;
}

void LogicFourGameController::PlayGuide(int index, bool stopFirst) {
  if (stopFirst) audioManager.StopClipsWithoutBGM();
  if (static_cast<size_t>(index) < guideAudioList.size())
    audioManager.PlayAudio(guideAudioList[static_cast<size_t>(index)]);
}

Routine LogicFourGameController::GuideShow() {
  // A clip can be started while the game is paused, and would then be heard, so the sound is
  // paused again at once.
  const auto pausedAgain = [this] {
    if (main.isLogicFourGamePause) audioManager.PauseAllAudio();
  };
  // Steps 0, 1 and 2 lead into one another, and the number is set before the routine starts anew,
  // or it would repeat the same step. Step 5 hands over to the computer. In any other step a call
  // does nothing, so an event that comes late does no harm.
  switch (turns.logicFourGuide) {
    case 0:
      co_await Seconds(0.3f);
      PlayGuide(0);
      pausedAgain();
      BoardItemStateLogic(false);
      co_await Seconds(GuideClipLength(0));
      turns.logicFourGuide = 1;
      StartRoutine(GuideShow());
      break;
    case 1:
      PlayGuide(1);
      pausedAgain();
      if (AIIconFrameAnimation) AIIconFrameAnimation->node().SetActive(false);
      if (myIconFrameAnimation) myIconFrameAnimation->node().SetActive(true);
      GuideHandShow(*myIconFrameTransform);
      co_await Seconds(GuideClipLength(1));
      turns.logicFourGuide = 2;
      StartRoutine(GuideShow());
      break;
    case 2:
      PlayGuide(2);
      pausedAgain();
      BoardItemStateLogic(false);
      GuideFrameShow(5, 0);
      turns.logicFourGuide = 3;
      break;
    case 5:
      PlayGuide(4);
      pausedAgain();
      GuideHandShow(*AIIconFrameTransform);
      if (AIIconFrameAnimation) AIIconFrameAnimation->node().SetActive(true);
      if (myIconFrameAnimation) myIconFrameAnimation->node().SetActive(false);
      co_await Seconds(GuideClipLength(4));
      turns.logicFourGuide = 6;
      // Makes OnUpdate start a computer's turn, which then looks up step 6.
      turns.isMeHandle = turns.isMeHandleOne = false;
      break;
    default:
      break;
  }
}

void LogicFourGameController::GuideTap(int cell) {
  const ChildStep* step = ChildStepAt(turns.logicFourGuide);
  if (!step || step->action != GuideAction::TapCell) return;
  Node& piece = myItem->node();
  // A tap elsewhere puts the piece where the hand shows, and the step waits for the right one.
  if (std::ranges::find(step->accepted, cell) == step->accepted.end()) return PlaceOnCell(piece, step->cell);
  // Any accepted cell will do, but the piece goes to the step's own cell, so the board stays as
  // the later steps expect it.
  PlaceOnCell(piece, step->cell);
  piece.rotation.z = static_cast<float>(step->rotation);
  piece.SetActive(true);
  guideArea->node().SetActive(false);
  BoardItemStateLogic(false);
  step->sound ? PlayGuide(*step->sound) : audioManager.StopClipsWithoutBGM();
  turns.logicFourGuide = step->next;
  GuideHandShow(step->handOnPiece ? piece : myOkButton->node());
}

void LogicFourGameController::GuideConfirm() {
  const ChildStep* step = ChildStepAt(turns.logicFourGuide);
  if (!step || step->action != GuideAction::Confirm) return;
  const int at = step->step;
  if (at == 4) {
    if (AIIconFrameAnimation) AIIconFrameAnimation->node().SetActive(true);
    if (myIconFrameAnimation) myIconFrameAnimation->node().SetActive(false);
  }
  MyOkButtonHandleLogic();
  myItem->node().SetActive(false);
  if (at == 18 || at == 25) audioManager.StopClipsWithoutBGM();
  if (step->sound) PlayGuide(*step->sound);
  // In step 4 the hand stays up, as GuideShow continues right after; that call comes last because
  // it reads the new step number.
  if (at != 4) guideHand->node().SetActive(false);
  turns.logicFourGuide = step->next;
  if (at == 4) StartRoutine(GuideShow());
}

void LogicFourGameController::GuideHandShow(Node& target) {
  Node& hand = guideHand->node();
  hand.SetWorldPosition(target.worldPosition() - Vec2(0, kHandBelow));
  hand.rotation = {};
  hand.scale = Vec2(kHandScale);
  hand.SetActive(true);
  // Ends the blinking at the last target; two sequences on the same image would pull its alpha
  // both ways.
  tween::Kill(guideHand);
  guideHand->color = kWhite.WithAlpha(0);
  tween::Sequence(*guideHand)
      .Append(tween::Fade(guideHand, 1, kHandBlink))
      .Append(tween::Fade(guideHand, 0, kHandBlink))
      .Loops(kForever);
}

void LogicFourGameController::GuideFrameShow(int cell, int rotation) {
  Node& frame = guideArea->node();
  PlaceOnCell(frame, cell);
  // Covers the cell and its right neighbour for 0, and the cell and the one below for any other
  // angle. With cells of 80 the frame moves by 40, to the middle of the pair, and is 160 long.
  if (rotation == 0) {
    frame.position.x += cellSize.x / 2;
    frame.size = {2 * cellSize.x, cellSize.y};
  } else {
    frame.position.y -= cellSize.y / 2;
    frame.size = {cellSize.x, 2 * cellSize.y};
  }
  frame.SetActive(true);
  GuideHandShow(boardItem.at(static_cast<size_t>(cell))->node());
}

Routine LogicFourGameController::GuideAILineEffect() {
  constexpr float kRead = 0.1f;
  // GuideConfirm sets the next step only after the drawing that starts this routine; the short
  // wait lets the number settle before it is read.
  co_await Seconds(kRead);
  const auto lines = [this](std::initializer_list<int> cells, Direction direction) {
    std::vector<Handle<Image>> images;
    for (const int cell : cells) {
      if (!boardItemState.Contains(cell)) continue;
      Image& line = LineAt(cell, direction);
      line.SetSprite(pictures.yourLines[static_cast<size_t>(direction - 1)]);
      line.node().SetActive(true);
      images.push_back(line);
    }
    return images;
  };
  switch (turns.logicFourGuide) {
    case 9: {
      constexpr float kShowAfter = 3, kFadeAfter = 4;
      co_await Seconds(kShowAfter);
      const auto images = lines({0, 1, 2, 3}, kRow);
      for (const auto& image : images) image->color = kWhite;
      co_await Seconds(kFadeAfter);
      for (const auto& image : images) tween::Fade(image, 0, 1);
      break;
    }
    case 20: {
      const auto images = lines({4, 9, 14, 19}, kColumn);
      for (const auto& image : images) image->color = kWhite;
      co_await Seconds(1);
      for (const auto& image : images) tween::Fade(image, 0, 1);
      break;
    }
    case 27: {
      co_await Seconds(kEndLinesAt);
      for (const auto& image : lines({0, 1, 2, 3}, kRow)) tween::Fade(image, 1, 1);
      break;
    }
    default:
      break;
  }
}

Routine LogicFourGameController::GuideGameOver() {
  constexpr float kAfterLastWords = 2;
  co_await Seconds(GuideClipLength(13) + kAfterLastWords);
  audioManager.StopAllClips();
  LoadScene("LoadScene");
}

Image& LogicFourGameController::LineAt(int cell, Direction direction) const {
  // Cell 5 with kDownLeft, code 3, is entry 5 * 4 + 3 - 1 = 22.
  return *boardItemLines.at(static_cast<size_t>(cell * 4 + direction - 1));
}

// Repaints the cells, then starts the effects that are due. With showChildMarks the child's new
// runs get frames and stars; without it the computer's new runs get their lines, except in the
// tutorial, which shows its own.
void LogicFourGameController::BoardItemStateLogic(bool showChildMarks) {
  const Color tint = ReadHtmlColor(corlorValue).value_or(kBlack);
  boardImage->color = tint.WithAlpha(kBoardAlpha);
  const LoadResources& art = LoadResources::ins();
  for (int i = 0; i < boardItemState.size(); ++i) {
    Image& cell = *boardItem[static_cast<size_t>(i)];
    // A value other than these three marks a blocked cell, whose picture and colour are left as
    // they are.
    const int value = boardItemState.At(i);
    if (value == kEmpty) cell.SetSprite(art.boardItemDefault);
    if (value == kComputer) cell.SetSprite(pictures.yourInBoard);
    if (value == kChild) cell.SetSprite(pictures.myInBoard);
    if (value == kEmpty || value == kComputer || value == kChild) cell.color = kWhite;
  }
  if (boardItemState.size() == 0) return;
  if (turns.tutorial()) StartRoutine(GuideAILineEffect());
  // Both count through the whole pass and are passed by reference, so each mark takes the next
  // view and not one already placed.
  int k = 0, j = 0;
  for (int i = 0; i < boardItemState.size(); ++i) {
    if (isOver()) {
      // The board can be drawn more than once after the end, so each cell notes that its line has
      // been started.
      if (!endLinesStarted[static_cast<size_t>(i)]) StartRoutine(GameEndLineEffect(i));
      endLinesStarted[static_cast<size_t>(i)] = true;
      continue;
    }
    if (isCannotTakeback) continue;
    if (showChildMarks) {
      for (const Direction direction : kDirections) {
        if (runMarks.IsNew(kFrame, direction, i)) FrameAnimationShow(k, i);
      }
      for (const Direction direction : kDirections) {
        if (runMarks.IsNew(kStar, direction, i)) StarAnimationShow(j, i, direction);
      }
    } else if (!turns.tutorial()) {
      for (const Direction direction : kDirections) {
        if (runMarks.IsNew(kLine, direction, i)) AILineEffect(i, direction);
      }
      runMarks.KeepNewComputerRuns();
    }
  }
}

void LogicFourGameController::FrameAnimationShow(int& k, int cell) {
  // Also true for an empty pool, so before the bundles have loaded, marks are just not shown.
  if (k >= static_cast<int>(scoreFrameAnimation.size())) return;
  SkeletonView& frame = *scoreFrameAnimation[static_cast<size_t>(k++)];
  PlaceOnCell(frame.node(), cell);
  frame.node().SetActive(true);
  // The first frame takes the flag, so the four cells of a run sound once; a finished animation
  // gives it back.
  if (std::exchange(flagGetScoreAudio, false)) audioManager.PlayAudio(SoundEnum::AnswerCorrect);
  frame.Play("idle").OnComplete(*this, [this, &frame] {
    frame.node().SetActive(false);
    flagGetScoreAudio = true;
  });
}

void LogicFourGameController::StarAnimationShow(int& j, int cell, Direction direction) {
  if (j >= static_cast<int>(scoreStarAnimation.size())) return;
  SkeletonView& star = *scoreStarAnimation[static_cast<size_t>(j++)];
  PlaceOnCell(star.node(), cell);
  // The star is kept on the run's second cell, and sits where the run's middle is.
  const Vec2 half = cellSize / 2.f;
  // Indexed by direction - 1. With cells of 80, a row run over cells 0 to 3 has its star on cell
  // 1, and 40 to the right is the border between 1 and 2.
  const Vec2 offsets[] = {{half.x, 0}, {0, -half.y}, {-half.x, -half.y}, {half.x, -half.y}};
  star.node().position += offsets[direction - 1];
  star.node().SetActive(true);
  star.Play("idle").OnComplete(*this, [&star] { star.node().SetActive(false); });
}

void LogicFourGameController::AILineEffect(int cell, Direction direction) {
  Image& line = LineAt(cell, direction);
  line.SetSprite(pictures.yourLines[static_cast<size_t>(direction - 1)]);
  line.node().SetActive(true);
  line.color = kWhite.WithAlpha(0);
  tween::Sequence(line).Append(tween::Fade(line, 1, kLineFadeIn)).Append(tween::Fade(line, 0, kLineFadeOut));
  // The cells of a line come in the same pass, and the first alone sounds. This gate opens again
  // by time, not by the end of the animation.
  if (std::exchange(flagAIGetScoreAudio, false)) {
    audioManager.PlayAudio(SoundEnum::AnswerCorrect);
    After(kLineSoundGate, [this] { flagAIGetScoreAudio = true; });
  }
}

Routine LogicFourGameController::GameEndLineEffect(int cell) {
  // One such routine runs for each cell, all waiting the same time, so the lines appear together;
  // the flag lets one of them sound.
  co_await Seconds(kEndLinesAt);
  if (std::exchange(flagScoreEndAudioClip, false)) audioManager.PlayAudio(SoundEnum::StarsFlyIntoBox);
  const auto show = [&](MarkKind kind, const std::array<Sprite, 4>& art) {
    for (const Direction direction : kDirections) {
      // A mark that is set holds the code of its own direction, so it is compared with that code.
      if (runMarks.At(kind, direction, cell) != direction) continue;
      Image& line = LineAt(cell, direction);
      line.SetSprite(art[static_cast<size_t>(direction - 1)]);
      line.node().SetActive(true);
      tween::Fade(line, 1, kEndLineFade);
    }
  };
  show(kChildOver, pictures.myLines);
  if (!turns.tutorial()) show(kComputerOver, pictures.yourLines);
}

std::string LogicFourGameController::CounterKey(std::string_view prefix) const {
  const int level = levelProgress.CurrQuesIndex;
  // Levels 0 to 10 use entry 0 and level 11 starts entry 1. Past the end of the list the month is
  // 0, so the key is still complete.
  const size_t entry = static_cast<size_t>(level / kLevelsPerMonthEntry);
  const int month = entry < main.testDetails.size() ? main.testDetails[entry].gameMonth : 0;
  return fmt::format("{}{}_{}_{}_{}_{}", prefix, main.webID, main.versionName, main.themeId, month, level);
}

// Called from OnStart, so it counts a level begun. The entry is chosen by the value read before
// the update: with "3" passed and level 5 begun, passedLevel becomes "5", entry 3 is tested, and
// if its month is not kUnreleased, locatedLevel becomes "6".
void LogicFourGameController::CalculateCommonResults() {
  const auto passed = ParseInt(main.passedLevel);
  if (!passed) return;
  const int level = levelProgress.CurrQuesIndex;
  if (*passed < level) main.passedLevel = std::to_string(level);
  constexpr int kUnreleased = 299909;
  if (*passed >= 0 && static_cast<size_t>(*passed) < main.testDetails.size() &&
      main.testDetails[static_cast<size_t>(*passed)].gameMonth != kUnreleased) {
    main.locatedLevel = std::to_string(ParseInt(main.passedLevel).value_or(0) + 1);
  }
  Log("已通关locatedLevel=={}", std::string_view(main.locatedLevel));
  StartRoutine(SubmitLevel());
}

Routine LogicFourGameController::SubmitLevel() {
  const bool arrived = co_await SubmitResult({std::to_string(testDetail().id), main.passedLevel, main.locatedLevel},
                                             [](long status) { LogError("{}", RecordFailureText(status)); });
  // Plays whose result did not arrive are not counted.
  if (!arrived) co_return;
  const std::string key = CounterKey("Level_");
  const int count = Prefs().GetInt(key, 0) + 1;
  Log("{}{}", count > 1 ? "更新缓存== " : "写入缓存== ", key);
  Prefs().SetInt(key, count);
  Log("第{}关玩了{}次", levelProgress.CurrQuesIndex, count);
}

Routine LogicFourGameController::GameOverLogic() {
  audioManager.StopAllClips();
  // Leaves time for the end lines, which start after 2.5 seconds and fade in for one, before the
  // animation comes up.
  co_await Seconds(kEndWait);
  const int level = levelProgress.CurrQuesIndex;
  // A draw counts as not won.
  const bool won = intMyScore > intYourScore;
  Handle<SkeletonView> animation = won ? winAnimation : failAnimation;
  // Set on a won level 11, 21, 31 and so on, but not on level 1.
  if (won && level != 1 && level % kLevelsPerPage == 1) main.isLogicFourSuccess = true;
  // After a loss the screen darkens only when there is an animation to show on it.
  if (won || animation) gameOverBG->color = kBlack.WithAlpha(kDarkened);
  const auto recordSkins = [this, level] {
    for (const int skinLevel : main.SpecialThemeTwodata.unlockSkin) {
      if (skinLevel == level) StartRoutine(GuideSkinRecord());
    }
  };
  PlayFile(won ? sounds.success : sounds.fail);
  if (!animation) {
    if (won) recordSkins();
    co_return GameOverChangeScene();
  }
  animation->node().SetActive(true);
  audioManager.PlayAudio(won ? SoundEnum::GameOver : SoundEnum::AnswerWrong);
  co_await animation->Play(won ? "open" : "guli");
  if (won) recordSkins();
  GameOverChangeScene();
}

Routine LogicFourGameController::GuideSkinRecord() {
  const int level = levelProgress.CurrQuesIndex;
  HttpCall call = FormPost(Defines::BaseUrl() + Defines::GuideSkinRecord, {{"version", main.versionName},
                                                                           {"themeId", main.themeId},
                                                                           {"dataFlag", "2"},
                                                                           {"unlockLevel", std::to_string(level)}});
  call.timeout = kRecordTimeout;
  const HttpReply reply = co_await Send(WithHeaders(Headers::FormPost, std::move(call)));
  if (!reply.ok()) co_return LogError("{}", reply.error);
  const auto body = Json::Parse(reply.body);
  // The request can succeed and still be refused in the body, so both are tested before the count
  // and the skin level are stored.
  if (!body || (*body)["code"].text() != "200") co_return LogError("皮肤上报失败");
  const std::string key = CounterKey("Skin_");
  const int count = Prefs().GetInt(key, 0) + 1;
  Log("{}{}", count > 1 ? "更新皮肤缓存== " : "写入皮肤缓存== ", key);
  Prefs().SetInt(key, count);
  count > 1 ? Log("第{}关皮肤获得了{}次", level, count) : Log("第{}关皮肤获得{}次", level, count);
  levelProgress.LastGetSkinLevel = level;
}

// The event goes out at once, the rest four seconds later. Loading the scene comes last, after the
// reports, as this component belongs to the scene being left.
void LogicFourGameController::GameOverChangeScene() {
  DispatchUIEvent(UIEventCode::CurrentGameEndAni);
  tween::Sequence(*this).CallAt(kLeaveWait, [this] {
    LogError("逻辑four完成");
    const std::string level = std::to_string(levelProgress.CurrQuesIndex);
    UpLoadBILog::LogicFourJumpModule_LogicfourFinish(main.versionName, level);
    UpLoadCRM::CRMRequestNow({.CRMelement4 = "关卡" + level,
                              .CRMoperaName = "3",
                              .CRMblockName = "玩具课",
                              .CRMoperaElement = "逻辑Four",
                              .CRMoperaDesc = "完成",
                              .CRMBehavior = "完成逻辑Four游戏关卡" + level + "CRM统计"});
    UpLoadActive::ins().JudgeActiveRequest(promotion::kLogicFour);
    audioManager.StopAllClips();
    DispatchUIEvent(UIEventCode::CloseAudio);
    gameOverBG->node().SetActive(false);
    LoadScene("LoadScene");
  });
}

}  // namespace tumbo
