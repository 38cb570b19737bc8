// The fields of the preload cache. Each is empty until its load has finished; preload_table.cpp says from which file.
#pragma once

#include <array>
#include <map>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/skeleton/skeleton_data.h"

namespace tumbo {

struct PreloadedArt {
  using NumberedSprites = std::array<Sprite, 4>;
  using LevelIcons = std::map<int, Sprite>;  // By the level's place on its page, 0 to 9.
  using Clips = std::vector<ClipRef>;

  // Nearly every screen.
  Sprite returnBtn, Slider_BG_line, Slider_Fill_line, ExitPanel, ConfirmExit, cencel, DownLoad, alertUpdate,
      challengetaskPracticeBG, interesting, expand, challengetask, StarFrame, SolidStar, BigAgeEnd, restart, Close,
      CloseBack, LittleStar, Box_Close, Box_Open, alertExit, Confirm_new, Success, SelectItem_BG_Low, SelectItem_BG,
      SelectItem12_Frame, Select06_Frame, Update, LongOK, practice;
  NumberedSprites nextSpriteList2309, nextUnitList2309, nextSpriteList, nextUnitList, courseUnitList2309;
  SkeletonRef thestars, volume, hotVolume, rightstar, baowu, tumboLoading, small_run, small_biscuit, bigage, challenge;

  // Course lessons, by age band.
  Sprite challengeBig, halo, player_back, player_on, player_off, Big, Small, GameMainBG, my_icon, big, tryBig, gray,
      blue, Pause, Continue, iconJwbg, iconcx, numbg, Board, shortOKBG, Arrow, btnh, btnl, SelectItemRect_Frame, small,
      challengeSmall, trySmall, bg_phone, bg_ipad, posterRemind, posterRemind_2309, PhotoFramePhone, PhotoFramePad,
      soundRec_phone_white, soundRec_ipad;
  SkeletonRef luyin, oldage, recordold_luyin, recordold_bofang, luyin_small;

  // The letter, pinyin and logic-four maps and their games.
  Sprite perarrow, frame_mask, listbg, luxian, btn_return, zuomian, truetip, jindudi1, jindudi2, jindudi3, xiang,
      LetterAirshrecord_kuang, kuang, qqqiu, star01, star02, star03, jindu5, jindu1, jindu4, jiantou1, jiantou2,
      jiantou3, sharegame, shareFriends, sharecircle, playvideo, playagain, closegame, playback, gongzhu2, xiaomao2,
      jiqiren2, xiashui, beijceng, dimian, fangzi, yun, ys, SkipBg, back, loadimg, storySp, skinSp, levelCheck,
      guideComplete, guideLevel, smallSkin, Selected, play, iconFrame, redFrame, scoreBG, item_surplus_bg, item_yellow,
      gameBG, boardBG, boardItemDefault, guideArea, spriteConfirm, spriteConfirmGray, spriteTakeBack,
      spriteTakeBackGray;
  SkeletonRef yellow, level0, level1, level2, level3, level4, level5, treabox, tumbo, paopao, xuanwo, shubg, shanbao,
      xiaoren, caidai, phonetic_level0, phonetic_level1, phonetic_level2, phonetic_level3, phonetic_level4,
      phonetic_level5, yanhua;

  // The character park, the book shelf, the thinking map and the phone games.
  Sprite optionfalse, Bgtext, Bgchoosedtext, optionfalseT, optiontrue, YellowBack, Level_Background, wordBack, Calendar,
      LevelButtonYellow, LevelButtonGray, CDButton, popup, CloseButton, Bronzemedal, Silvermedal, Goldmedal,
      achievement_Bg, achievement_Icon, ProgressBar, StarGray, StarYellow, BgNumber, ButtonStart, Bgtime, salver,
      LeftBt, RighttBt, whiteMask, btndown, btnup, Left, Right, home, kuang1, tumboPhone_LeftBtn, tumboPhone_rightBtn;
  SkeletonRef thinkbganim, thinkmapanim, thinkmotianlun, thinkwater, thinkbaowu;

  // The challenge.
  Sprite RectangleReturn, challengeStarimg, challengeBlindboxbg, challengeBlindbox, challengeRectanglebar,
      challengeVsimg, challengeYellowbase, nickbg, headmask, guideVideoBg, guideVideoBigbg, guideVideoStarBtn;

  // The book shelf and the collection panels.
  Sprite BookLock, Lock, newSp_new, ReadBadge, holder, mainBook, periphery, PeripheryShop, jw2, ren2, newSp, DexFrame,
      DexDefaultBG, loading, ka, xiaobaby, kuang3, colorBG, shelfReturn, collectbook, copyright_new, shelf_next,
      dropdown, dropdown_frame, star1, star2, star3;
  Sprite beiban;  // The shelf's background, which is built in rather than part of a set.

  // The picture-book readers.
  Sprite shouji, newhome, touxiang, Read, UnRead, Left_Gray, Right_Gray, Left_Gray_new, Right_Gray_new, Resource_BG,
      shu, duqu, hotClose, left, right, Rectangle;
  SkeletonRef picturebook_move, picturebook_point;

  // The second thinking map.
  Sprite listlevel_next, listlevel_startwo, listlevel_starthree, listlevel_lock;

  // The logical-thinking list.
  Sprite LogicalThinkinglist_bg, LogicalThinkinglist_level1, LogicalThinkinglist_level2, LogicalThinkinglist_level3,
      LogicalThinkinglist_level4, LogicalThinkinglist_btn_grey, LogicalThinkinglist_btn_yellow;

  // One logical-thinking game.
  Sprite LogicalThinking_stagebg1, LogicalThinking_stagebg2, LogicalThinking_gridfinish, LogicalThinking_gridframe,
      LogicalThinking_gridunderlay1, LogicalThinking_gridunderlay2, LogicalThinking_guidefinger,
      LogicalThinking_optionbg;
  SkeletonRef logicThinking_openshow, logicThinking_leader, logicThinking_stagebg1, logicThinking_stagebg2;
  Vec2 LogicalThinking_gridframeSize;
  Clips logicThinking_openshowClip;
  // One slot per step of a route. A step without an animation has an empty one.
  std::vector<SkeletonRef> logicThinking_route1endList, logicThinking_route2endList;
  std::vector<Clips> logicThinking_route1endClipList, logicThinking_route2endClipList;
  std::vector<bool> logicThinking_isroute1endList, logicThinking_isroute2endList;  // The step's bundle has answered.

  // The big character test.
  SkeletonRef ChineseCharacter_openshowking, ChineseCharacter_stage1bg, ChineseCharacter_stage4bg,
      ChineseCharacter_connect1, ChineseCharacter_connect2, ChineseCharacter_connect3, ChineseCharacter_connect4;
  Clips ChineseCharacter_openshowkingClip;

  // The pages of the logic-four level list, for editions 7 to 9 and then for edition 6.
  Sprite perarrow_Month4, perarrow_Month5, perarrow_Month6, perarrow_Month7, perarrow_Month8;
  Sprite path_Month4, path_Month5, path_Month6, path_Month7, path_Month8;
  Sprite BG_Month4, BG_Month5, BG_Month6, BG_Month7, BG_Month8;
  Sprite level_init_guide, level_finish_guideComplete;
  LevelIcons init_levelList_Month4, init_levelList_Month5, init_levelList_Month6, init_levelList_Month7,
      init_levelList_Month8;
  LevelIcons cmp_levelList_Month4, cmp_levelList_Month5, cmp_levelList_Month6, cmp_levelList_Month7,
      cmp_levelList_Month8;
  Sprite path1_11, path12_21, path22_31, path32_41, path42_51, path52_61;
  Sprite BG1_11, BG12_21, BG22_31, BG32_41, BG42_51, BG52_61;
  LevelIcons init_levelList_1_11, init_levelList_12_21, init_levelList_22_31, init_levelList_32_41,
      init_levelList_42_51, init_levelList_52_61;
  LevelIcons cmp_levelList_1_11, cmp_levelList_12_21, cmp_levelList_22_31, cmp_levelList_32_41, cmp_levelList_42_51,
      cmp_levelList_52_61;
};

}  // namespace tumbo
