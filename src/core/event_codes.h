// The codes of the event bus, each with its payload when it has one.
#pragma once

#include <string_view>

namespace tumbo {

// Holds the one table from which both the enum below and the name lookup in event_bus.cpp are
// generated, so a code is added or renamed in a single row. The caller passes a macro taking a
// name and a number, and the table applies it to each row: with the enum's macro, X(NetErrorQuit,
// 43) becomes NetErrorQuit = 43, and with the lookup's it becomes a case returning "NetErrorQuit".
// Rows are joined by backslashes, so notes must be block comments; a line comment would swallow
// the rows after it. The payload notes are not checked by the compiler: a listener reading another
// type through EventData::As gets std::bad_any_cast.
#define TUMBO_UI_EVENT_CODES(X)                                                                  \
  X(OldAgeRemind, 0)                                                                             \
  X(CloseOldAgeRemind, 1)                                                                        \
  X(PlayNoviceTutorial, 2) /* text: the template family */                                       \
  X(NoviceVideoEnd, 3)                                                                           \
  X(EndAudioComplete, 4) /* float seconds */                                                     \
  X(MultipleChoiceOptionSelectOver, 5)                                                           \
  X(HandRemindEnd, 6)                                                                            \
  X(FollowAudioShow, 7) /* int */                                                                \
  X(StopShowHand, 8)                                                                             \
  X(DeleCurrInputContent, 9)    /* int */                                                        \
  X(InputIsEmpty, 10)           /* int */                                                        \
  X(P1OverPunchInput, 11)       /* text: two values joined by "+" */                             \
  X(SwitchInputID, 12)          /* int */                                                        \
  X(SwitchInputChangeColor, 13) /* int */                                                        \
  X(AutoSwitchInput, 14)        /* int */                                                        \
  X(CheckItemContentState, 15)  /* int */                                                        \
  X(MultipleJudgeResult, 16)    /* the chosen answers */                                         \
  X(MultipleOptionSelected, 17) /* OptionSelectModel */                                          \
  X(ArithmeticSendMessage, 18)  /* KeyModule */                                                  \
  X(SoundOver, 19)              /* bool */                                                       \
  X(ChangeMainImg, 20)                                                                           \
  X(RecordingCloseRaycast, 21) /* bool */                                                        \
  X(OptionSelected, 22)        /* bool */                                                        \
  X(ShowEndMask, 23)                                                                             \
  X(MainSpineAniPlayEnd, 24)                                                                     \
  X(GameOverUIShow, 25)                                                                          \
  X(StarMove, 26)                                                                                \
  X(GameStartPlayAudio, 27)   /* none, or bool */                                                \
  X(SCGameStartPlayAudio, 28) /* the question's audio record */                                  \
  X(SubmitResult, 29)                                                                            \
  X(AnswerOver, 30) /* AnswerRecord */                                                           \
  X(ResetResult, 31)                                                                             \
  X(StarNumRes, 32)                                                                              \
  X(JsonToApp, 33)                                                                               \
  X(SmallAgeAswerWrong_Again, 34)                                                                \
  X(QuitShowAni, 35)                                                                             \
  X(DirectReturn, 36)                                                                            \
  X(RestartCountDown, 37)                                                                        \
  X(AddChose, 38)                                                                                \
  X(RemoveChose, 39)                                                                             \
  X(NextSection, 40)                                                                             \
  X(ReturnApp, 41)                                                                               \
  X(AswerRightShowStar, 42) /* bool */                                                           \
  X(NetErrorQuit, 43)       /* text: the message to show */                                      \
  X(ErrorForceQuit, 44)     /* text: the message to show */                                      \
  X(AlertPanelCancel, 45)                                                                        \
  X(ChangePaintState, 46)  /* PaintState */                                                      \
  X(SwitchToolContent, 47) /* SwitchTools */                                                     \
  X(StartPlayAudio, 48)    /* SceneIndex */                                                      \
  X(ShowErrorText, 49)     /* text: the message to show */                                       \
  X(CloseErrorText, 50)                                                                          \
  X(ShowErrorWindow, 51)     /* text: the message to show */                                     \
  X(GameVersionNotExist, 52) /* text: the message to show */                                     \
  X(StartAudioPlayEnd, 53)                                                                       \
  X(AudioStop_AniStop, 54)                                                                       \
  X(CurrentGameEndAni, 55)                                                                       \
  X(CloseAudio, 56)                                                                              \
  X(CloseRemind, 57)                                                                             \
  X(UpdateRemindTime, 58) /* float seconds */                                                    \
  X(UseAudioRemind, 59)   /* std::vector<Vec2> */                                                \
  X(GameShowEndPanel, 60)                                                                        \
  X(DragGame_dragBegin_cancelVerLimit, 61) /* bool */                                            \
  X(DragGame_dragEndWithTrigger, 62)       /* a list of objects */                               \
  X(DragGame_cardBeSelected, 63)           /* text */                                            \
  X(DragGame_cardBeReplaced, 64)           /* int, or text: a name and an index joined by "+" */ \
  X(DragGame_confirmBtnIsClick, 65)        /* bool */                                            \
  X(NextQues, 66)                                                                                \
  X(Game_startAni, 67)                                                                           \
  X(DragGame_AnswerWrongBackMove, 68)                                                            \
  X(AlreadyDrag, 69)     /* bool */                                                              \
  X(AlreadyDrag_New, 70) /* bool */                                                              \
  X(GamePause, 71)                                                                               \
  X(GameContinue, 72)                                                                            \
  X(CakeDragOver, 73) /* int */                                                                  \
  X(OutlineShow, 74)  /* the sending component */                                                \
  X(PaintStartSpineEnd, 75)                                                                      \
  X(StartVolumeOver, 76) /* bool */                                                              \
  X(CutFirstRemind, 77)  /* float seconds */                                                     \
  X(TriggerEvent, 78)    /* a list of objects */                                                 \
  X(BackOrigin, 79)      /* the sending component */                                             \
  X(NoticeOption, 80)    /* the sending component */                                             \
  X(PuzzleGameOver, 81)  /* Node */                                                              \
  X(LogicFourDragEnd, 82)                                                                        \
  X(LogicFourDraging, 83)                                                                        \
  X(LogicFourShowPauseWindow, 84) /* bool */                                                     \
  X(LogicFourBoardTouchDown, 85)  /* Vec3 */                                                     \
  X(LogicFourMyItemTouchDown, 86) /* Vec3 */                                                     \
  X(BisTiggerEnd, 87)                                                                            \
  X(BisOnclickEnd, 88)                                                                           \
  X(BirdgeChoice, 89)                                                                            \
  X(AutoPlayAudio, 90)                                                                           \
  X(RecoverybgAudio, 91)                                                                         \
  X(ThreeWordChoice, 92)                                                                         \
  X(ThreeWordChoiceFalse, 93)                                                                    \
  X(ThreeWordMultiResult, 94) /* the chosen answers */                                           \
  X(ThreeWordmultitrue, 95)                                                                      \
  X(ThreeWordmultifalse, 96)                                                                     \
  X(PictureBook_NextPage, 97) /* int */                                                          \
  X(PictureBook_PrePage, 98)  /* int */                                                          \
  X(DexUpdate, 99)            /* int */                                                          \
  X(PictureBook_Replay, 100)  /* int */                                                          \
  X(FirstDownLoadBook, 101)                                                                      \
  X(UpdateIndex, 102)      /* int */                                                             \
  X(BookDownLoading, 103)  /* bool */                                                            \
  X(TempCloseRaycast, 104) /* int */                                                             \
  X(DownTipsShow, 105)     /* text */                                                            \
  X(DownTipsConfirm, 106)  /* int */                                                             \
  X(NextLevelLoadShow, 107)                                                                      \
  X(NextLevelLoadClose, 108)                                                                     \
  X(HideLineInLineGame, 109)                                                                     \
  X(WordDriveTrigger, 110)       /* Node */                                                      \
  X(GetStarNum, 111)             /* int */                                                       \
  X(StartCalculateGameTime, 112) /* text: the number of the timed activity */                    \
  X(StopCalculateGameTime, 113)                                                                  \
  X(AnswerOver_2309, 114) /* AnswerRecord */                                                     \
  X(SubmitResult_2309, 115)                                                                      \
  X(CloseBookshelfGuide, 116)                                                                    \
  X(ReturnAppTip, 117) /* bool */                                                                \
  X(ShowIsOpen, 118)                                                                             \
  X(PictureBookFromFlow, 119)                                                                    \
  X(ShowErrorWindow_wx, 122)                                                                     \
  X(ClickOtherBtn, 123)

// Each value is written out in the table, so moving a row changes no number. The numbers are not
// contiguous: 119 is followed by 122, so a loop from 0 to 123 would pass through 120 and 121,
// which have no enumerator. A repeated name fails to compile here, while a repeated number passes
// here and fails in NameOf, where two case labels would be equal. The helper macro is undefined
// straight after use, but the table macro stays defined because event_bus.cpp expands it again.
enum class UIEventCode {
#define TUMBO_ENUMERATOR(name, number) name = number,
  TUMBO_UI_EVENT_CODES(TUMBO_ENUMERATOR)
#undef TUMBO_ENUMERATOR
};

// Gives the enumerator's spelling for log and fault messages, so renaming a row changes those
// messages too. The view points at a string literal and stays valid for the whole run, so callers
// may keep it without copying. A value cast from a number that has no row, such as 120, yields "?"
// instead of failing.
std::string_view NameOf(UIEventCode code);

}  // namespace tumbo
