// The behaviour events: one operation each, which builds a log item from the state as it is now and returns at once.
// Their names and keys are in events/, one file for each family of games.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tumbo::UpLoadBILog {

using Text = std::string_view;
// An absent text leaves its key out of the item; an empty one is sent.
using MaybeText = std::optional<std::string_view>;

// Whether events carry the week.
bool IsAfter2409();
// "Emvo版" for "4". Empty outside "1" to "10".
std::string ReturnVersionName(Text edition);

// Course lessons.
void EachQuesDoneReport();
void OldSingleChoiceSub3To1Enter();
void OldSingleChoiceSub3To1Exit();
// Sends the jump fields of Main::upLoadBI.
void AutoJumpModule();
void AutonaticJumpBI();
void CommonGameEntry_category_BI(Text gametype);
void LargeTestLeave();
void largeTestComrate(Text hasFinished);
void MiddleTestLeave();
void MiddleTryLeave();
void LargeExercisLeave();
// Raises whichever of those five fit the module being left. `hasFinished` is "1" from the end panel, else "0".
void LeaveReport(Text hasFinished);

// Course flows.
// The flow of the part being played: "2" for the practice, "3" for the task, otherwise "1".
Text CurrentFlow();
void FlowClick(Text flow);
void FlowFinish(Text flow, bool dropOut);
void FlowEachGameFinish(bool iscorrect, Text flow);
void Flow1Over(Text button);
void Flow2Over(Text button);
void Zari3Over(Text button);
// `iscorrect` is "0" for a right answer.
void Flow2_firstpositiverate_BI(MaybeText quesnum, MaybeText topicId, MaybeText isfinished, MaybeText islearned,
                                MaybeText iscorrect);

// Promotion activities and play time.
void Activating_task_finish_BI(Text myTasktype);
void Activating_alltask_finish_BI();
void CalculateGameDuration(Text module, Text usage_duration);

// The way into a theme.
void WordLevelBanner();
void WordLevelQrcodeIn();
void WordLevelQrcodeOut();
void WordLevelWindow();
void WordLevelEverydayRecommend();
// On Android and iOS, raises the one of those five that Main::InSpecialThemeType names, if any.
void ThemeEntryReport();

// Letter and pinyin levels.
void BisAutoJumpModule_WordLevelScene();
void LetterAutoJumpModule_Word_Level1toend(Text level, Text videoclick = "");
void LetterAutoJumpModule_Word_Level1toend_Finish(Text level, Text videoclick = "");
void LetterAutoJumpModule_Word_Levelend_Click(Text level, Text videoclick);
// Sends Main::upLoadBI.wordtype.
void LetterAutoJumpModule_Word_Level1toend_No_Finish(Text level);

// Logic four.
void LogicFourJumpModule_LogicfourLevel();
void LogicFourJumpModule_LogicfourStart(Text version, Text level);
void LogicFourJumpModule_LogicfourFinish(Text version, Text level);

// The character park and the character test.
// The `wordinterval` of a child who has learned that many characters.
Text WordInterval(int learned);
void CnwordListList(Text currmonth = "");
void CnwordListTrophy(Text trophy);
void CnwordListFirstPlay(Text currmonth = "");
void CnwordListAccomplishment(Text currmonth = "");
void CnwordListLevelStart(Text level, Text currmonth = "");
// Both count the days of the month on which a level was finished.
void CnwordListLevelFinish(Text level);
void ChineseCharacterLevelFinish(Text level, Text currmonth);
void ChineseCharacterNew_finishword(Text wordinterval);
void ChineseCharacterNew_finishnodes(Text currmonth, Text nodes);
void ChineseCharacterNew_GetBadgeNums(int nums);
void ChineseCharacter_intoandfinish_BI(MaybeText stagegame, MaybeText wordinterval, MaybeText gametemplates);

// Thinking games.
void ChallengeEnterThinkingGameBI(Text versionName, Text themeId);
void ThinkingGameBI_Firstlist();
void ThinkingGameBI_Level1toend(Text game);
void ThinkingGameBI_Level1toendFinish(Text game);
void ThinkingGameBI_Level1toend_No_Finish(MaybeText game);
void logicThinkGame_intoandfinish_BI(MaybeText stagegame);

// Phone games.
void TumboPhoneGameBI_TumbophoneStart(Text game);
void TumboPhoneGameBI_TumbophoneFingerguessingResult(Text game);
void TumboPhoneGameBI_TumbophoneMultiplechoiceResult(Text game);
void TumboPhoneGameBI_TumbophoneFinish(Text game);

// The advert strip.
void AdShowBI(Text game);
void AdvertisingStripBI_Thinkinggame(Text game, Text gamename);
void AdvertisingStripBI_Logicfour(Text game);
void AdvertisingStripBI_Lettergame(Text game);

// Picture books, as the older reader reports them. `PeripheryShelf` is never sent: Main::isPeripheryBook decides.
void APPEnterBookShelfMoudle();
void ClickPictureInBookShelfMoudle(Text bookID, bool PeripheryShelf);
void PictureOverSubmitMoudle(Text bookID);
void EnterFirstPagePicture_EveryDay_Moudle(Text bookID);
void EnterFirstPagePictureMoudle(Text bookID);
void PictureFirstGetAtlasMoudle();
void PictureExit_Page_Moudle(Text bookID, Text page, Text playStatus);
void PictureAtlasGetTimesMoudle(Text bookID, Text atlasID);
void PictureDownloadTimesMoudle(Text bookID, Text downLoadStatus, bool PeripheryShelf);
void PictureHotTipsClickMoudle(Text bookID, Text page);
void PictureLoadingExitTimesMoudle(Text bookID);

// Picture books, as both readers report them.
void EnterPictureBookGame(bool PeripheryShelf);
void NewAPPEnterBookShelfMoudle(bool PeripheryShelf);
void PictureBookClick(Text bookID, bool PeripheryShelf);
void NewClickPictureInBookShelfMoudle(Text bookID, bool PeripheryShelf);
void NewPictureOverSubmitMoudle(Text bookID);
void NewEnterFirstPagePicture_EveryDay_Moudle(Text bookID);
void NewEnterFirstPagePictureMoudle(Text bookID);
void NewPictureExit_Page_Moudle(Text bookID, Text page, Text playStatus);
void NewPictureDownloadTimesMoudle(Text bookID, Text downLoadStatus, bool PeripheryShelf);
void NewPictureHotTipsClickMoudle(Text bookID, Text page);
void NewPictureLoadingExitTimesMoudle(Text bookID);

// The challenge.
void BigChallengeFive();
void BigChallengeFive_getintolist_BI();
void BigChallengeFive_listclickstar_BI();
void BigChallengeFive_listclickblindbox_BI(Text intotype);
void BigChallengeFive_listclicktreurn_BI();
void BigChallengeFive_geiintogame_BI();
// The race screen has opened: forgets the progress of the last race, and raises BigChallengeFive_geiintogame_BI.
void RaceStartReport();
void BigChallengeFive_quesprogress_BI(MaybeText quesnum);
void BigChallengeFive_answertime_BI(MaybeText questime);
void BigChallengeFive_quescorrect_BI(MaybeText quesnum, MaybeText topicId, bool is_correct);
void BigChallengeFive_successfullyuser_BI(MaybeText gameresults);
void BigChallengeFive_successfullyjw_BI();
void BigChallengeFive_draw_BI();
// These two send nothing for a number outside 0 to 100.
void BigChallengeFive_largeupgradechallengecompletion_BI(MaybeText completionrate);
void BigChallengeFive_largeupgradechallengeaccuracy_BI(MaybeText accuracys);
// `iscorrect` is "0" for a right answer. Festival challenges send nothing.
void BigChallengeFive_firstpositiverate_BI(MaybeText topicId, MaybeText isfinished, MaybeText islearned,
                                           MaybeText iscorrect);

// The blind box. A card's `_Version` is the name of its edition.
void BlindBox();
void BlindBoxDrawCard();
void BlindBoxDrawCardFinish(MaybeText isfinished);
void BlindBoxDrawCardNotFinish();
void BlindBoxMyCard(Text cardpage);
void BlindBoxObtainCard(int id, Text _Version, Text _Month, Text _Type);
void BlindBoxSpecifics(int id, Text _Version, Text _Month);
void BlindBoxMyCardBook();

}  // namespace tumbo::UpLoadBILog
