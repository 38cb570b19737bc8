// The board game against the computer, scene "LogicFourGame": the board and both players' pieces, the child's moves by
// drag, cell tap and piece tap, the computer's turns, the guided first level, the marks on scoring runs, and the end.
// The level counts as played, and is reported, as soon as the board opens.
#pragma once

#include "core/screen.h"
#include "engine/graphics/image.h"
#include "engine/graphics/text.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/builder.h"
#include "games/logicfour/marks.h"
#include "games/logicfour/opponent.h"
#include "games/logicfour/tutorial.h"

namespace tumbo {

// Whose turn it is and the guide's step. They outlive the screen, and each game sets them again.
struct LogicFourTurns {
  static LogicFourTurns& Instance() { return Get<LogicFourTurns>(); }

  bool isMeHandle = false;     // False once the child's piece is laid: the next frame starts the computer's turn.
  bool isMeHandleOne = false;  // The child's turn.
  int logicFourGuide = logicfour::kNoTutorial;

  bool tutorial() const { return logicFourGuide < logicfour::kNoTutorial; }
};

class LogicFourGameController : public SingletonBaseUI<LogicFourGameController> {
 public:
  static void BuildScene(Builder scene);

  void ExecuteUIEvent(UIEventCode code, const EventData& data) override;

  const logicfour::Board& board() const { return boardItemState; }
  const logicfour::Marks& marks() const { return runMarks; }
  int myScore() const { return intMyScore; }
  int yourScore() const { return intYourScore; }
  // The cell under the child's piece, and its turn.
  std::optional<int> pieceCell() const;
  int pieceRotation() const;
  // The centre of a cell on the screen, where a tap lands on it.
  Vec2 CellOnScreen(int cell) const;
  bool isOver() const { return gameOverBG->node().active(); }
  // The frames and stars that mark the child's new runs.
  const std::vector<Handle<SkeletonView>>& scoreFrames() const { return scoreFrameAnimation; }
  const std::vector<Handle<SkeletonView>>& scoreStars() const { return scoreStarAnimation; }

  // The scene's parts.
  Handle<Image> gameBG, boardImage, boardBG, myIcon, yourIcon, gameOverBG, guideHand, guideArea;
  Handle<Node> cellLayer, lineLayer, markLayer, pieceLayer, myIconFrameTransform, AIIconFrameTransform,
      centerAnimationPosition, whoFirst, myArea, yourArea, scorePanel;
  Handle<Image> myItem, yourItem, redFrame, myItemShow, yourItemShow, myIconMask, yourIconMask, myIconFrame,
      yourIconFrame, mySurplusBG, yourSurplusBG;
  Handle<Button> myOkButton, myTakeBackButton2, back;
  // Out of sight: a rotate button (the piece turns when tapped), and the computer's confirm and move-now buttons.
  Handle<Button> myRotationButton, yourOkButton, AIButton;
  // The computer-thinking sign, which stays out of sight.
  Handle<Node> AIThinking;
  Handle<SkeletonView> AIThinkLoading;
  // The game-over layer's notice is left empty; the result animations speak for it.
  Handle<Text> textMyScore, textYourScore, mySurplusNumbers, yourSurplusNumbers, textDot, whoFirstText, gameOverText;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  struct Sounds {
    std::string regret, userPlay, aiPlay, rotate, putPiece, success, fail;
  };
  struct Pictures {
    Sprite myInBoard, yourInBoard;
    std::array<Sprite, 4> myLines, yourLines;
  };

  // Set-up.
  bool InitDataFromDownloadJson();
  void InitBoard();
  void AdaptRes();
  Routine InitResLocalAndFromDownload();
  void InitMyIconAndSkinFromDownload();
  Routine LoadAni();
  Routine LoadRings();
  void WhoFirst();
  void ShowSurplusNumbers();
  void PlayBGM();

  // Rules on the real board.
  void ScoreJudge(int side);
  bool LayChild();
  // Lays the computer's piece there, recounts, redraws and tests for the end. Rotation 360 tries all four.
  bool HandleItemByAI(int cell, int rotation);
  // The lay rule for the computer's piece on the real board: its sound, take-back record and count.
  bool LayComputer(int cell, int rotation);
  void GameOverJudge();

  // Turns and moves.
  void OnDragged();
  void OnCellTapped(Vec2 screenPoint);
  void OnPieceTapped();
  void TurnInward();
  void Snap();
  void RefreshConfirm(bool forDrop);
  void MyOkButtonHandle();
  void YourOkButtonHandle();
  void AIButtonHandle();
  void MyOkButtonHandleLogic();
  void MyOkButtonSubmitHandle();
  void TakeBackButtonHandle();
  void TakeBackButtonHandleContent();
  void RefreshTakeBack();
  void SetButton(Handle<Button> button, bool enabled, const Sprite& face);
  Routine AIHandle();
  Routine AIPlayAudio();
  void PlayFile(const std::string& path);

  // The guide.
  Routine GuideShow();
  void GuideTap(int cell);
  void GuideConfirm();
  void GuideHandShow(Node& target);
  void GuideFrameShow(int cell, int rotation);
  void PlayGuide(int index, bool stopFirst = true);
  float GuideClipLength(int index) const;
  Routine GuideAILineEffect();
  Routine GuideGameOver();

  // Drawing.
  void BoardItemStateLogic(bool showChildMarks);
  void FrameAnimationShow(int& k, int cell);
  void StarAnimationShow(int& j, int cell, logicfour::Direction direction);
  void AILineEffect(int cell, logicfour::Direction direction);
  Routine GameEndLineEffect(int cell);
  Image& LineAt(int cell, logicfour::Direction direction) const;
  void PlaceOnCell(Node& node, int cell) const;
  std::optional<int> CellUnder(const Node& piece) const;

  // The end.
  void CalculateCommonResults();
  Routine SubmitLevel();
  Routine GameOverLogic();
  Routine GuideSkinRecord();
  void GameOverChangeScene();
  std::string CounterKey(std::string_view prefix) const;

  LogicFourTurns& turns = LogicFourTurns::Instance();
  logicfour::Board boardItemState;
  logicfour::Marks runMarks;
  // Pieces laid on the board since the computer's turn began, the child's too; the computer lays only while it is 0.
  int AIHandleNumber = 0;
  logicfour::Opponent opponent{AIHandleNumber};
  std::string aiDifficulty = "0", chessOrder = "0", corlorValue;
  Sounds sounds;
  Pictures pictures;
  std::vector<std::string> guideAudioList;
  std::array<ClipRef, 30> guideClip;
  std::vector<Handle<Image>> boardItem, boardItemLines;
  std::vector<Handle<SkeletonView>> scoreFrameAnimation, scoreStarAnimation;
  std::vector<bool> endLinesStarted;
  Handle<SkeletonView> myIconFrameAnimation, AIIconFrameAnimation, winAnimation, failAnimation;
  Vec2 boardSize, cellSize, initMyPosition, homePosition;
  float boardBorderYValue = 0;
  int intMyScore = 0, intYourScore = 0, intMySurplusNumbers = 0, intYourSurplusNumbers = 0;
  // The last pieces of each side, for the take-back; -1 once taken back.
  int myTakeBack0 = -1, myTakeBack1 = -1, yourTakeBack0 = -1, yourTakeBack1 = -1;
  bool isCannotTakeback = true, isGameOver = true, readable = true;
  bool flagGetScoreAudio = true, flagAIGetScoreAudio = true, flagScoreEndAudioClip = true;
  bool isDrag = false;
};

}  // namespace tumbo
