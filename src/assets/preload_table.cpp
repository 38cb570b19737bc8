/*
 * Holds the table that says which file fills which field of the cache, and the tests on Main that
 * choose among its groups. For a shipped set two filters apply: ServesThisRun admits or drops the
 * whole set, then a group's when test takes or skips that group. Groups are walked from top to
 * bottom, and a group's pictures go out before its chain wait, so order is part of the behaviour.
 * A chain starts from a field that the Common set or an earlier group fills. A picture placed
 * after a chain is asked for late, when WillLoad may already have answered no.
 */
#include "assets/preload_table.h"

#include "core/main.h"
#include "core/themes.h"
#include "engine/base/strings.h"

namespace tumbo {
namespace {

using enum PreloadSet;
using A = PreloadedArt;

// The border belongs to the field and not to the file: back2309.png goes into shelfReturn with
// this one and into RectangleReturn with kStandardBorder.
constexpr Insets kNoBorder;
// Keeps the rounded or shaped ends of a bar at their width while the middle stretches: a picture
// 100 wide, drawn 300 wide in Sliced mode, keeps 20 at each end and stretches its middle 60 to
// 260. The slider's background and fill share it, so their ends stay matched.
constexpr Insets kSliderBorder{.left = 20, .right = 20};
// Gives a name to the bare true at the end of a row. LoadPicture only ever switches the point
// filter on, so a row without this leaves the texture as it came. The border has to be written out
// before it, since the values of a row go by position.
constexpr bool kPointFilter = true;

// StartUp starts the BookShelf set for every theme, and ServesThisRun lets it through; this test
// on both of its groups is what makes it load nothing for other question types. The type is text,
// so only exactly "19" matches.
bool IsBookShelf(const Main& main) { return main.curr_quesType == "19"; }
// True for an empty question type as well, so a Common set that starts before the type is known
// takes this group. The group also loads baowu, which starts the chains of the letter, pinyin and
// thinking maps. Those are types 15, 29 and 20; if this test turned one of them away, Common would
// not ask for baowu and that map's chain would have nothing to start it.
bool IsNotBookShelf(const Main& main) { return !IsBookShelf(main); }
// Adds the six phonetic_level skeletons to what the letter map loads, and does not replace the
// letter map's own. Their chain waits for caidai, the last skeleton of the shared chain, so a new
// last row there means a new chainAfter here.
bool IsPinyinMap(const Main& main) { return main.curr_quesType == "29"; }
// Types 15 and 29 share two groups in Phase2. The first has no chain, so its pictures and the
// yellow skeleton are asked for at once; the second waits for baowu and then loads its skeletons
// one at a time. Merging the two would put yellow behind that wait.
bool IsLetterOrPinyinMap(const Main& main) { return main.curr_quesType == "15" || IsPinyinMap(main); }
// Its group stands below the chained map groups in Phase2 but is not delayed by them: type 16
// fails their tests, and a group that fails its test is skipped before its wait.
bool IsLogicFourList(const Main& main) { return main.curr_quesType == "16"; }
// Pictures only, with no chain, so the whole group is asked for as soon as Phase3 starts.
bool IsCharacterPark(const Main& main) { return main.curr_quesType == "18"; }
// Shares the fields tumbo, paopao, caidai and xuanwo with the letter and pinyin maps, but fills
// the first three from bundles under thinkgamelist. The two versions do not compete for one value
// of isSpecialTheme, because Phase2 needs "1" and Phase3 needs "2".
bool IsThinkingMap(const Main& main) { return main.curr_quesType == "20"; }
// Refills fields that the letter and pinyin maps use, such as xiang, dimian and yun, with pictures
// from Image/BridgingProgram; beijceng and ys come from the same files as there. It also asks for
// tryBig, which Phase1 loads only for periods other than "1", so that this theme has it for either
// age.
bool IsCourseBridge(const Main& main) { return main.curr_quesType == "23"; }
// Needs three pictures of the Phase3 group for type 18 and names the same files again, because
// Phase3 does not serve a run in which Phase4 does. A renamed file has to be changed in both
// groups.
bool IsCharacterChoice(const Main& main) { return main.curr_quesType == "24"; }
// Looks at gameType and not at the question type, so it can hold together with one of the type
// tests: type 23 with gameType "3" takes both groups in Phase4. Common reads it too, for the
// challenge skeleton, and does so as soon as that set starts.
bool IsChallenge(const Main& main) { return main.gameType == "3"; }
// The level pages of editions 7, 8 and 9 bring an arrow of their own in the perarrow_Month fields,
// while the pages of edition six have none and rely on perarrow. The group has no test on the
// question type, so edition six gets the arrow in any Phase2 run.
bool IsEditionSix(const Main& main) { return main.versionName == "6"; }
// Chooses the chained group at the end of Phase1. It waits for bigage, which Common loads in every
// run. Two of its skeletons, small_run and small_biscuit, are asked for by Common as well, so the
// chain moves on as soon as either load has filled the field.
bool IsSmallAge(const Main& main) { return main.period == "1"; }
// Written as the opposite of IsSmallAge so that Phase1 takes exactly one of the two age groups. An
// empty or unknown period therefore counts as older.
bool IsOlderAge(const Main& main) { return !IsSmallAge(main); }

// Guards the last group of Phase3, which stands below the thinking map's chain. In a run that took
// both groups, these two pictures would be asked for only once that chain was through.
bool HasPhoneButtons(const Main& main) {
  // Type 21 is enough by itself; for other types the answer comes from GameThemeType, which is
  // given the server type.
  return main.curr_quesType == "21" || GameThemeType("LogicalThinkingList", main.serverType, "0");
}

// These prefixes must stay above the tables: objects in one source file are built from top to
// bottom, and the rows join the prefixes while they are being built. The paths are relative, since
// LoadShipped puts the streaming assets root in front: expand becomes
// CommonDownload/common_res/expand.png under that root.
const std::string kCommon = "CommonDownload/common_res/";
// The closing slash is part of the prefix, so a row adds only the file name. File names do not
// follow the field names: halo is read from Halo.png, and CloseBack from player_back.png. Copy the
// case exactly, because asset paths on Android are case-sensitive.
const std::string kOther = "Texture/Other/";
// Not only for the book sets: the dialogs' alertUpdate and Common's alertExit come from this
// folder too, so moving it affects runs without any book. Some names under it are Chinese or
// contain a space, and must match the files character for character.
const std::string kBook = "Image/PictureBook/";

// Used by two groups, so a change here reaches both: Common takes it in every run, and the
// BookShelf set takes it again for type 19. In a bookshelf run each picture is therefore asked for
// twice; the second arrival simply replaces the first, and the field is not emptied in between.
const std::vector<PictureRow> kDialogPictures = {
    {&A::Slider_BG_line, kCommon + "Slider_BG_line.png", kSliderBorder},
    {&A::Slider_Fill_line, kCommon + "Slider_Fill_line.png", kSliderBorder},
    {&A::ExitPanel, kOther + "ExitPanel.png"},
    {&A::ConfirmExit, kOther + "ConfirmExit.png"},
    {&A::cencel, kOther + "cencel.png"},
    {&A::DownLoad, kOther + "DownLoad.png"},
    {&A::alertUpdate, kBook + "Update.png"},
    {&A::challengetaskPracticeBG, kCommon + "challengetaskPracticeBG.png"},
    {&A::interesting, kCommon + "interesting.png"},
    {&A::expand, kCommon + "expand.png"},
    {&A::challengetask, kCommon + "challengetask.png"},
    {&A::Close, kOther + "Close.png"},
};

// clang-format off
const std::vector<PreloadGroup> kTable = {
  {.set = Common, .pictures = kDialogPictures},
  {.set = Common,
   .pictures = {
     {&A::returnBtn, kOther + "return.png"},
     {&A::StarFrame, kCommon + "StarFrame.png"},
     {&A::SolidStar, kCommon + "SolidStar.png"},
     {&A::BigAgeEnd, kOther + "BigAgeEnd.png"},
     {&A::restart, kOther + "restart.png"},
     {&A::CloseBack, kOther + "player_back.png"},
   },
   .numbered = {
     {&A::nextSpriteList2309, kCommon + "next{}_2.png"},
     {&A::nextUnitList2309, kCommon + "nextUnit{}_2.png"},
   }},
  {.set = Common, .when = IsNotBookShelf,
   .pictures = {
     {&A::LittleStar, kOther + "LittleStar.png"},
     {&A::Box_Close, kCommon + "Box_Close.png"},
     {&A::Box_Open, kCommon + "Box_Open.png"},
     {&A::alertExit, kBook + "Exit.png"},
     {&A::Confirm_new, kOther + "Confirm_new.png"},
     {&A::Success, kCommon + "Success.png"},
     {&A::SelectItem_BG_Low, kCommon + "SelectItem_BG_Low.png"},
     {&A::SelectItem_BG, kCommon + "SelectItem_BG.png"},
     {&A::SelectItem12_Frame, kCommon + "SelectItem12_Frame.png"},
     {&A::Select06_Frame, kCommon + "Select06_Frame.png"},
     {&A::Update, kCommon + "Update.png"},
     {&A::LongOK, kOther + "LongOK.png"},
     {&A::practice, kCommon + "practice.png"},
   },
   .numbered = {
     {&A::nextSpriteList, kCommon + "next{}.png"},
     {&A::nextUnitList, kCommon + "nextUnit{}.png"},
     {&A::courseUnitList2309, kCommon + "return_lession_{}.png"},
   },
   .skeletons = {
     {&A::thestars, "TheStars/thestars.thestars"},
     {&A::volume, "Volume/volume.volume", "bofang_SkeletonData"},
     {&A::hotVolume, "Volume/hotvolume.hotvolume", "audio_SkeletonData"},
     {&A::rightstar, "RightStar/rightstar.rightstar"},
     {&A::baowu, "letterlist/baowu/spine.action_baowu", "baowu_SkeletonData"},
   }},
  {.set = Common,
   .skeletons = {
     {&A::tumboLoading, "Load/Tumbo/tumbo.loading"},
     {&A::small_run, "Load/Small/Run/loading.small_run"},
     {&A::small_biscuit, "Load/Small/Biscuit/loading.small_biscuit"},
     {&A::bigage, "Load/Big/loading.bigage", "chaifen_SkeletonData"},
   }},
  {.set = Common, .when = IsChallenge,
   .skeletons = {
     {&A::challenge, "Load/Challenge/loading.challenge"},
   }},
  {.set = Phase1,
   .pictures = {
     {&A::challengeBig, kCommon + "challengeBig.png"},
     {&A::halo, kOther + "Halo.png"},
     {&A::player_back, "Texture/Videoimages/player_back.png"},
     {&A::player_on, kCommon + "player_on.png"},
     {&A::player_off, kCommon + "player_off.png"},
     {&A::Big, kCommon + "Big.png"},
     {&A::Small, kCommon + "Small.png"},
     {&A::GameMainBG, kCommon + "GameMainBG.png"},
     {&A::SelectItem_BG, kCommon + "SelectItem_BG.png"},
     {&A::SelectItem12_Frame, kCommon + "SelectItem12_Frame.png"},
     {&A::Select06_Frame, kCommon + "Select06_Frame.png"},
     {&A::my_icon, "Texture/LogicFourGame/my_icon.png"},
   }},
  {.set = Phase1, .when = IsOlderAge,
   .pictures = {
     {&A::big, "Image/festival/big.png"},
     {&A::tryBig, kCommon + "try.png"},
     {&A::gray, kCommon + "Confirm-gray.png"},
     {&A::blue, kCommon + "Confirm-blue.png"},
     {&A::Pause, kCommon + "Pause.png"},
     {&A::Continue, kCommon + "Continue.png"},
     {&A::iconJwbg, kOther + "iconJwbg.png"},
     {&A::iconcx, kOther + "iconcx.png"},
     {&A::numbg, kOther + "numbg.png"},
     {&A::Board, kOther + "Board.png"},
     {&A::shortOKBG, kOther + "shortOKBG.png"},
     {&A::Arrow, kOther + "Arrow.png"},
     {&A::btnh, kCommon + "btnh.png"},
     {&A::btnl, kCommon + "btnl.png"},
     {&A::SelectItemRect_Frame, kCommon + "SelectItemRect_Frame.png"},
   },
   .skeletons = {
     {&A::luyin, "OldRecord/luyin_old.luyin", "LUYIN_SkeletonData"},
     {&A::oldage, "BoFang/bofang.oldage", "bofang_SkeletonData"},
     {&A::recordold_luyin, "RecordOld/Luyin/recordold_luyin.luyin", "LUYIN_SkeletonData"},
     {&A::recordold_bofang, "RecordOld/BoFang/recordold_bofang.bofang", "bofang_SkeletonData"},
   }},
  {.set = Phase1, .when = IsSmallAge,
   .pictures = {
     {&A::small, "Image/festival/small.png"},
     {&A::challengeSmall, kCommon + "challengeSmall.png"},
     {&A::trySmall, kCommon + "trySmall.png"},
     {&A::bg_phone, kCommon + "bg_phone.png"},
     {&A::bg_ipad, kCommon + "bg_ipad.png"},
     {&A::posterRemind, kOther + "posterRemind.png"},
     {&A::posterRemind_2309, kOther + "posterRemind_2309.png"},
     {&A::PhotoFramePhone, kCommon + "PhotoFramePhone.png"},
     {&A::PhotoFramePad, kCommon + "PhotoFramePad.png"},
     {&A::soundRec_phone_white, kCommon + "soundRec_phone_white.png"},
     {&A::soundRec_ipad, kCommon + "soundRec_ipad.png"},
   },
   .chainAfter = &A::bigage,
   .skeletons = {
     {&A::small_run, "Load/Small/Run/loading.small_run"},
     {&A::small_biscuit, "Load/Small/Biscuit/loading.small_biscuit"},
     {&A::luyin_small, "LuYin/luyin_small.luyin", "LUYIN_SkeletonData"},
   }},
  {.set = Phase2, .when = IsEditionSix,
   .pictures = {
     {&A::perarrow, "Texture/LogicFour/arrow.png"},
   }},
  {.set = Phase2,
   .pictures = {
     {&A::frame_mask, "Texture/LogicFourGame/frame_mask.png"},
   }},
  {.set = Phase2, .when = IsLetterOrPinyinMap,
   .pictures = {
     {&A::perarrow, "Texture/GameLeverList/perarrow.png"},
     {&A::listbg, "Image/twolettergame/gamelist/dimian.png"},
     {&A::luxian, "Image/twolettergame/gamelist/luxian.png"},
     {&A::btn_return, "Texture/GameLeverList/returnbtn.png"},
     {&A::zuomian, "Image/twolettergame/biscuitsgame/zhuomian.png"},
     {&A::truetip, "Image/twolettergame/biscuitsgame/truetip.png"},
     {&A::jindudi1, "Texture/LetterAirshrecord/jindutiao/jindudi3.png"},
     {&A::jindudi2, "Texture/LetterAirshrecord/jindutiao/jindudi1.png"},
     {&A::jindudi3, "Texture/LetterAirshrecord/jindutiao/jindudi2.png"},
     {&A::xiang, "Texture/LetterAirshrecord/letterdaqiao/xiang.png"},
     {&A::LetterAirshrecord_kuang, "Texture/LetterAirshrecord/letterdaqiao/kuang.png"},
     {&A::kuang, "Image/twolettergame/airshipgame/kuang.png"},
     {&A::qqqiu, "Image/twolettergame/airshipgame/qqqiu.png"},
     {&A::star01, "Image/twolettergame/airshipgame/jindutiao/star01.png"},
     {&A::star02, "Image/twolettergame/airshipgame/jindutiao/star02.png"},
     {&A::star03, "Image/twolettergame/airshipgame/jindutiao/star03.png"},
     {&A::jindu5, "Image/twolettergame/airshipgame/jindutiao/jindu5.png"},
     {&A::jindu1, "Image/twolettergame/airshipgame/jindutiao/jindu1.png"},
     {&A::jindu4, "Image/twolettergame/airshipgame/jindutiao/jindu4.png"},
     {&A::jiantou1, "Image/twolettergame/penaltykickgame/jiantou1.png"},
     {&A::jiantou2, "Image/twolettergame/penaltykickgame/jiantou2.png"},
     {&A::jiantou3, "Image/twolettergame/penaltykickgame/jiantou3.png"},
     {&A::sharegame, "Texture/AlphabetRecord/sharegame.png"},
     {&A::shareFriends, "Texture/AlphabetRecord/shareFriends.png"},
     {&A::sharecircle, "Texture/AlphabetRecord/sharecircle.png"},
     {&A::playvideo, "Texture/AlphabetRecord/playvideo.png"},
     {&A::playagain, "Texture/AlphabetRecord/playagain.png"},
     {&A::closegame, "Texture/AlphabetRecord/closegame.png"},
     {&A::playback, "Texture/AlphabetRecord/playback.png"},
     {&A::gongzhu2, "Image/songrecord/1_gongzhu2.png"},
     {&A::xiaomao2, "Image/songrecord/2_xiaomao2.png"},
     {&A::jiqiren2, "Image/songrecord/3_jiqiren2.png"},
     {&A::xiashui, "Image/twolettergame/bridgegame/xiashui.png"},
     {&A::beijceng, "Image/twolettergame/bridgegame/beijceng.png"},
     {&A::dimian, "Image/twolettergame/bridgegame/dimian.png"},
     {&A::fangzi, "Image/twolettergame/bridgegame/fangzi.png"},
     {&A::yun, "Image/twolettergame/bridgegame/yun.png"},
     {&A::ys, "Image/twolettergame/bridgegame/ys.png"},
   },
   .skeletons = {
     {&A::yellow, "LuYinYellow/luyin.yellow", "skeleton_SkeletonData"},
   }},
  {.set = Phase2, .when = IsLetterOrPinyinMap,
   .chainAfter = &A::baowu,
   .skeletons = {
     {&A::level0, "letterlist/level0/spine.action_level0", "castle c_SkeletonData"},
     {&A::level1, "letterlist/level1/spine.action_level1", "castle e_SkeletonData"},
     {&A::level2, "letterlist/level2/spine.action_level2", "castle o_SkeletonData"},
     {&A::level3, "letterlist/level3/spine.action_level3", "castle s_SkeletonData"},
     {&A::level4, "letterlist/level4/spine.action_level4", "castle w_SkeletonData"},
     {&A::level5, "letterlist/level5/spine.action_level5", "castle j_SkeletonData"},
     {&A::treabox, "letterlist/treabox/spine.action_treabox", "box_SkeletonData"},
     {&A::tumbo, "letterlist/tumbo/spine.action_tumbo", "tumbo_SkeletonData"},
     {&A::paopao, "letterlist/paopao/spine.action_paopao", "paopao1_SkeletonData"},
     {&A::xuanwo, "letterlist/xuanwo/spine.action_xuanwo", "xuanwo_SkeletonData"},
     {&A::shubg, "letterlist/shu/spine.action_shu", "tree_SkeletonData"},
     {&A::shanbao, "letterlist/shanbao/spine.action_shanbao", "shanbao_SkeletonData"},
     {&A::xiaoren, "letterlist/xiaoren/spine.action_xiaoren", "soldiera_SkeletonData"},
     {&A::caidai, "letterlist/caidai/spine.action_caidai", "caidai_SkeletonData"},
   }},
  {.set = Phase2, .when = IsPinyinMap,
   .chainAfter = &A::caidai, .note = "拼音游戏关卡动画",
   .skeletons = {
     {&A::phonetic_level0, "phoneticlist/level0/spine.action_level0", "castle a_SkeletonData"},
     {&A::phonetic_level1, "phoneticlist/level1/spine.action_level1", "castle o_SkeletonData"},
     {&A::phonetic_level2, "phoneticlist/level2/spine.action_level2", "castle e_SkeletonData"},
     {&A::phonetic_level3, "phoneticlist/level3/spine.action_level3", "castle i_SkeletonData"},
     {&A::phonetic_level4, "phoneticlist/level4/spine.action_level4", "castle u_SkeletonData"},
     {&A::phonetic_level5, "phoneticlist/level5/spine.action_level5", "castle v_SkeletonData"},
   }},
  {.set = Phase2, .when = IsLogicFourList,
   .pictures = {
     {&A::SkipBg, "Texture/LogicFour/SkipBg.png"},
     {&A::back, "Texture/LogicFourGame/back.png"},
     {&A::loadimg, kCommon + "w-1_00.png"},
     {&A::storySp, "Texture/LogicFour/日志.png"},
     {&A::skinSp, "Texture/LogicFour/装扮.png"},
     {&A::levelCheck, "Texture/LogicFour/关卡选中效果.png"},
     {&A::guideComplete, "Texture/LogicFour/tubiao1.png"},
     {&A::guideLevel, "Texture/LogicFour/tubiao2.png"},
     {&A::smallSkin, "Image/logicfour/skin.png"},
     {&A::Selected, kOther + "Selected.png"},
     {&A::play, kOther + "Play.png"},
     {&A::iconFrame, "Texture/LogicFourGame/frame.png"},
     {&A::redFrame, "Texture/LogicFourGame/red_frame.png"},
     {&A::scoreBG, "Texture/LogicFourGame/score_bg.png"},
     {&A::item_surplus_bg, "Texture/LogicFourGame/item_surplus_bg.png"},
     {&A::item_yellow, "Texture/LogicFourGame/item_yellow.png"},
     {&A::my_icon, "Texture/LogicFourGame/my_icon.png"},
     {&A::gameBG, "Image/LogicFourGame/bg.png"},
     {&A::boardBG, "Image/LogicFourGame/frame1000.png", Insets::All(8)},
     {&A::boardItemDefault, "Image/LogicFourGame/white.png"},
     {&A::guideArea, "Image/LogicFourGame/guide.png"},
     {&A::spriteConfirm, "Image/LogicFourGame/confirm.png"},
     {&A::spriteConfirmGray, "Image/LogicFourGame/confirm_gray.png"},
     {&A::spriteTakeBack, "Image/LogicFourGame/take_back.png"},
     {&A::spriteTakeBackGray, "Image/LogicFourGame/take_back_gray.png"},
   },
   .skeletons = {
     {&A::yanhua, "LogicFour/logicfour.yanhua", "yanhua_SkeletonData"},
   }},
  {.set = Phase3, .when = IsCharacterPark,
   .pictures = {
     {&A::optionfalse, "Image/threeword/optionfalse.png"},
     {&A::Bgtext, "Image/choicemulti/Bgtext.png"},
     {&A::Bgchoosedtext, "Image/choicemulti/Bgchoosedtext.png"},
     {&A::optionfalseT, "Image/threeword/optionfalseT.png"},
     {&A::optiontrue, "Image/threeword/optiontrue.png"},
     {&A::YellowBack, "Image/CNWordCup_List/Bt-Pass-YellowBack@3x.png"},
     {&A::Level_Background, "Image/CNWordCup_List/Level Background.png"},
     {&A::wordBack, "Image/wordBack.png"},
     {&A::Calendar, "Image/CNWordCup_List/Calendar.png"},
     {&A::LevelButtonYellow, "Image/CNWordCup_List/LevelButtonYellow.png"},
     {&A::LevelButtonGray, "Image/CNWordCup_List/LevelButtonGray.png"},
     {&A::CDButton, "Image/CNWordCup_List/CD.png"},
     {&A::popup, "Image/CNWordCup_List/popup.png"},
     {&A::CloseButton, "Image/CNWordCup_List/close.png"},
     {&A::Bronzemedal, "Image/CNWordCup_List/icon-Bronzemedal.png"},
     {&A::Silvermedal, "Image/CNWordCup_List/Pass-icon-Silvermedal.png"},
     {&A::Goldmedal, "Image/CNWordCup_List/Pass-icon-Goldmedal.png"},
     {&A::achievement_Bg, "Image/CNWordCup_List/Bg-achievement.png"},
     {&A::achievement_Icon, "Image/CNWordCup_List/Icon-achievement.png"},
     {&A::ProgressBar, "Image/CNWordCup_List/ProgressBar.png", {.left = 13, .right = 13}},
     {&A::StarGray, "Image/CNWordCup_List/StarGray.png"},
     {&A::StarYellow, "Image/CNWordCup_List/StarYellow.png"},
     {&A::BgNumber, "Image/choicemulti/BgNumber.png"},
     {&A::ButtonStart, "Image/choicemulti/ButtonStart.png"},
     {&A::Bgtime, "Image/choicemulti/Bgtime.png"},
     {&A::salver, "Image/CNWordCup_List/salver.png"},
     {&A::LeftBt, "Image/CNWordCup_List/LeftBt.png"},
     {&A::RighttBt, "Image/CNWordCup_List/RighttBt.png"},
     {&A::whiteMask, "Image/common/whiteMask.png"},
     {&A::btndown, "Image/Worddrive/btndown.png"},
     {&A::btnup, "Image/Worddrive/btnup.png"},
   }},
  {.set = Phase3, .when = IsBookShelf,
   .pictures = {
     {&A::Left, kBook + "Left.png"},
     {&A::Right, kBook + "Right.png"},
     {&A::home, kBook + "home.png"},
     {&A::kuang1, kBook + "kuang1.png"},
   }},
  {.set = Phase3, .when = IsThinkingMap,
   .pictures = {
     {&A::perarrow, "Texture/LogicFour/arrow.png"},
     {&A::frame_mask, "Texture/LogicFourGame/frame_mask.png"},
     {&A::btn_return, "Texture/GameLeverList/returnbtn.png"},
   },
   .chainAfter = &A::baowu,
   .skeletons = {
     {&A::thinkbganim, "thinkgamelist/bganim/spine.bganim", "bg_SkeletonData"},
     {&A::thinkmapanim, "thinkgamelist/mapanim/spine.mapanim", "map_SkeletonData"},
     {&A::thinkmotianlun, "thinkgamelist/motianlun/spine.motianlun", "motianlun_SkeletonData"},
     {&A::thinkwater, "thinkgamelist/water/spine.water", "water_SkeletonData"},
     {&A::tumbo, "thinkgamelist/tumbo/spine.tumbo", "tumbo_SkeletonData"},
     {&A::paopao, "thinkgamelist/paopao/spine.paopao", "paopao1_SkeletonData"},
     {&A::xuanwo, "letterlist/xuanwo/spine.action_xuanwo", "xuanwo_SkeletonData"},
     {&A::caidai, "thinkgamelist/caidai/spine.action_caidai", "a_action_animation_SkeletonData"},
     {&A::thinkbaowu, "thinkgamelist/baowu/spine.action_baowu", "baowu_SkeletonData"},
   }},
  {.set = Phase3, .when = HasPhoneButtons,
   .pictures = {
     {&A::tumboPhone_LeftBtn, kOther + "button_bg_gray@3x.png"},
     {&A::tumboPhone_rightBtn, kOther + "button_bg_longer@2x.png"},
   }},
  {.set = Phase4, .when = IsCourseBridge,
   .pictures = {
     {&A::tryBig, kCommon + "try.png"},
     {&A::xiang, "Image/BridgingProgram/xiang.png"},
     {&A::LetterAirshrecord_kuang, "Image/BridgingProgram/kuang.png"},
     {&A::xiashui, "Image/BridgingProgram/xiashui.png"},
     {&A::beijceng, "Image/twolettergame/bridgegame/beijceng.png"},
     {&A::dimian, "Image/BridgingProgram/dimian.png"},
     {&A::fangzi, "Image/BridgingProgram/fangzi.png"},
     {&A::yun, "Image/BridgingProgram/yun.png"},
     {&A::ys, "Image/twolettergame/bridgegame/ys.png"},
   }},
  {.set = Phase4, .when = IsChallenge,
   .pictures = {
     {&A::RectangleReturn, kCommon + "back2309.png", kStandardBorder, kPointFilter},
     {&A::challengeStarimg, "Image/BigChallengeFive/Startimg.png"},
     {&A::challengeBlindboxbg, "Image/BigChallengeFive/Blindboxbg.png"},
     {&A::challengeBlindbox, "Image/BigChallengeFive/Blindbox.png"},
     {&A::challengeRectanglebar, "Image/BigChallengeFive/Rectanglebar.png"},
     {&A::challengeVsimg, "Image/BigChallengeFive/VSimg.png"},
     {&A::challengeYellowbase, "Image/BigChallengeFive/yellowbase.png"},
     {&A::my_icon, "Image/BigChallengeFive/my_icon.png"},
     {&A::nickbg, "Image/BigChallengeFive/nickbg.png"},
     {&A::headmask, "Image/BigChallengeFive/headmask.png"},
     {&A::guideVideoBg, "Image/BigChallengeFive/videokuang.png"},
     {&A::guideVideoBigbg, "Image/BigChallengeFive/bigchallenge_bg.png"},
     {&A::guideVideoStarBtn, "Image/BigChallengeFive/ButtonStart.png"},
   }},
  {.set = Phase4, .when = IsCharacterChoice,
   .pictures = {
     {&A::optionfalse, "Image/threeword/optionfalse.png"},
     {&A::optiontrue, "Image/threeword/optiontrue.png"},
     {&A::YellowBack, "Image/CNWordCup_List/Bt-Pass-YellowBack@3x.png"},
   }},
  {.set = BookShelf, .when = IsBookShelf, .pictures = kDialogPictures},
  {.set = BookShelf, .when = IsBookShelf,
   .pictures = {
     {&A::BookLock, kBook + "BookLock.png"},
     {&A::Lock, kBook + "lock.png"},
     {&A::newSp_new, kBook + "new_new.png"},
     {&A::ReadBadge, kBook + "ReadBadge.png"},
     {&A::holder, kBook + "书架托.png"},
     {&A::mainBook, kBook + "主体绘本.png"},
     {&A::periphery, kBook + "周边绘本.png"},
     {&A::PeripheryShop, kBook + "PeripheryShop.png"},
     {&A::jw2, kBook + "jw2.png"},
     {&A::ren2, kBook + "ren2.png"},
     {&A::newSp, kBook + "new.png"},
     {&A::DexFrame, kBook + "DexFrame.png"},
     {&A::DexDefaultBG, kBook + "DexDefaultBG.png"},
     {&A::loading, kBook + "loading.png"},
     {&A::ka, kBook + "ka.png"},
     {&A::xiaobaby, kBook + "xiaobaby.png"},
     {&A::kuang3, kBook + "kuang3.png"},
     {&A::colorBG, kBook + "Vector.png"},
     {&A::shelfReturn, kCommon + "back2309.png", kNoBorder},
     {&A::collectbook, kBook + "collectbook.png", kNoBorder},
     {&A::copyright_new, kBook + "copyright_new.png", kNoBorder},
     {&A::shelf_next, kBook + "next.png"},
     {&A::dropdown, kBook + "下拉.png"},
     {&A::dropdown_frame, kBook + "下拉框.png"},
     {&A::kuang1, kBook + "kuang1.png"},
     {&A::home, kBook + "home.png"},
     {&A::Left, kBook + "Left.png"},
     {&A::Right, kBook + "Right.png"},
     {&A::star1, kBook + "star1.png"},
     {&A::star2, kBook + "star2.png"},
     {&A::star3, kBook + "star3.png"},
   }},
  {.set = PictureBook,
   .pictures = {
     {&A::shouji, kBook + "shouji.png"},
     {&A::newhome, kBook + "newhome.png"},
     {&A::touxiang, kBook + "touxiang.png"},
     {&A::Read, kBook + "Read.png"},
     {&A::UnRead, kBook + "UnRead.png"},
     {&A::Left_Gray, kBook + "Left_Gray.png"},
     {&A::Right_Gray, kBook + "Right_Gray.png"},
     {&A::Left_Gray_new, kBook + "leftGray_new.png"},
     {&A::Right_Gray_new, kBook + "rightGray_new.png"},
     {&A::Resource_BG, kBook + "资源 14.png"},
     {&A::shu, kBook + "shu.png"},
     {&A::duqu, kBook + "duqu.png"},
     {&A::hotClose, kBook + "hotClose.png"},
     {&A::left, kBook + "left_new.png"},
     {&A::right, kBook + "right_new.png"},
     {&A::Rectangle, kBook + "Rectangle.png"},
   },
   .skeletons = {
     {&A::picturebook_move, "PictureBook_Move/picturebook_.move", "c_action_animation1_SkeletonData"},
     {&A::picturebook_point, "PictureBook/picturebook.point", "tx_SkeletonData"},
   }},
  {.set = ThinkingMap,
   .pictures = {
     {&A::listlevel_next, "Image/thinkgameV2/next.png"},
     {&A::listlevel_startwo, "Image/thinkgameV2/startwo.png"},
     {&A::listlevel_starthree, "Image/thinkgameV2/starthree.png"},
     {&A::listlevel_lock, "Image/thinkgameV2/lock.png"},
   }},
  {.set = LogicalThinkingReturn,
   .pictures = {
     {&A::RectangleReturn, kCommon + "back2309.png", kStandardBorder, kPointFilter},
   }},
  {.set = LogicalThinkingList,
   .pictures = {
     {&A::LogicalThinkinglist_bg, "logicalthinkinglist/Image/bg.png"},
     {&A::LogicalThinkinglist_level1, "logicalthinkinglist/Image/level1.png"},
     {&A::LogicalThinkinglist_level2, "logicalthinkinglist/Image/level2.png"},
     {&A::LogicalThinkinglist_level3, "logicalthinkinglist/Image/level3.png"},
     {&A::LogicalThinkinglist_level4, "logicalthinkinglist/Image/level4.png"},
     {&A::LogicalThinkinglist_btn_grey, "logicalthinkinglist/Image/btn_grey.png"},
     {&A::LogicalThinkinglist_btn_yellow, "logicalthinkinglist/Image/btn_yellow.png"},
   }},
  {.set = LogicalThinkingGame,
   .pictures = {
     {&A::LogicalThinking_stagebg1, "image/bg1.jpg"},
     {&A::LogicalThinking_stagebg2, "image/bg2.jpg"},
     {&A::LogicalThinking_gridfinish, "image/gridfinish.png"},
     {&A::LogicalThinking_gridframe, "image/gridframe.png", kNoBorder},
     {&A::LogicalThinking_gridunderlay1, "image/gridunderlay1.png"},
     {&A::LogicalThinking_gridunderlay2, "image/gridunderlay2.png"},
     {&A::LogicalThinking_guidefinger, "image/guidefinger.png"},
     {&A::LogicalThinking_optionbg, "image/optionbg.png"},
   },
   .skeletons = {
     {&A::logicThinking_openshow, "openshowAnim/spine.openshowanim", kActionSkeleton, &A::logicThinking_openshowClip},
     {&A::logicThinking_leader, "leaderAnim/spine.leaderanim"},
     {&A::logicThinking_stagebg1, "stagebg1/spine.stagebg1anim"},
     {&A::logicThinking_stagebg2, "stagebg2/spine.stagebg2anim"},
   }},
  {.set = CharacterTest,
   .skeletons = {
     {&A::ChineseCharacter_openshowking, "openshowking/spine.action_openshowking", kActionSkeleton, &A::ChineseCharacter_openshowkingClip},
     {&A::ChineseCharacter_stage1bg, "stage1bg/spine.action_stage1bg"},
     {&A::ChineseCharacter_stage4bg, "stage4bg/spine.action_stage4bg"},
     {&A::ChineseCharacter_connect1, "action_connect1/spine.action_connect1"},
     {&A::ChineseCharacter_connect2, "action_connect2/spine.action_connect2"},
     {&A::ChineseCharacter_connect3, "action_connect3/spine.action_connect3"},
     {&A::ChineseCharacter_connect4, "action_connect4/spine.action_connect4"},
   }},
};
// clang-format on

}  // namespace

// Slots count from 0, so the first file of a list carries the number 0: slot 3 of the pattern
// next{}_2.png gives next3_2.png. The pattern does not say how many files there are; LoadShipped
// asks for one per slot of the field, so a longer field needs more files. Every {} in the pattern
// receives the same number.
std::string NumberedRow::File(size_t slot) const { return ReplaceAll(pattern, "{}", std::to_string(slot)); }

// Hands out the one table itself, not a copy. Loads under way keep references to its rows until
// their files arrive, and a copy owned by the caller could be gone by then. Do not call this while
// other static objects are being built, since the table might not exist yet.
const std::vector<PreloadGroup>& PreloadTable() { return kTable; }

// StartUp starts all four phases without looking at the theme and relies on this to drop those
// that do not apply. By isSpecialTheme, "1" gives Phase2 alone, "2" gives Phase3 alone, "3" gives
// none of the four, "4" gives Phase1 and Phase4, and anything else gives Phase1 alone. LoadShipped
// asks once, as the set starts, so a later change in Main does not stop a set that is under way.
bool ServesThisRun(PreloadSet set, const Main& main) {
  switch (set) {
    case Phase1:
      // Phrased as a list of exceptions, so an empty or unknown value still gets the general
      // pictures. "4" is absent from the list because Phase4 adds to Phase1 and does not replace
      // it.
      return !IsOneOf(main.isSpecialTheme, "1", "2", "3");
    case Phase2:
      // In such a run frame_mask is loaded whatever the question type; the other groups of the
      // phase depend on the edition or the type.
      return main.isSpecialTheme == "1";
    case Phase3:
      // Each group of Phase3 has a test of its own, so a run that is admitted here but matches
      // none of them loads nothing from this phase.
      return main.isSpecialTheme == "2";
    case Phase4:
      // The question type picks the course bridge or the character choice, and gameType decides
      // separately on the challenge pictures.
      return main.isSpecialTheme == "4";
    default:
      // Common, BookShelf, PictureBook, ThinkingMap and LogicalThinkingReturn pass through here,
      // whatever the theme. The loaders of downloaded pictures and skeletons do not ask this
      // function at all. A new set is served in every run until it gets a case above.
      return true;
  }
}

}  // namespace tumbo
