// What the server says of theme maps, collections and course days, and what the module reports of them.
#pragma once

#include "core/model/file_records.h"

namespace tumbo::model {

// A guide story, a skin or a collection picture.
#define FIELDS(F)                    \
  F(int, id)                         \
  F(int, recordId)                   \
  F(int, guideSort)                  \
  F(JsonText, reducedCartoon)        \
  F(ImageFile, reducedCartoonImg)    \
  F(int, unlockLevel)                \
  F(JsonText, gameSkin)              \
  F(ImageFile, gameSkinImg)          \
  F(ImageFile, gameSkinImg2)         \
  F(JsonText, atlasSort)             \
  F(JsonText, atlasUrl)              \
  F(ImageFile, atlasImg)             \
  F(JsonText, atlasAudio)            \
  F(JsonList<Sound>, atlasAudioClip) \
  F(JsonText, bookId)                \
  F(JsonText, bookMonth)             \
  F(JsonText, weekId)                \
  F(JsonText, copyright)
TUMBO_RECORD(GuideAndSkin, FIELDS);
#undef FIELDS

// A guide story alone.
#define FIELDS(F)             \
  F(int, id)                  \
  F(int, recordId)            \
  F(int, guideSort)           \
  F(JsonText, reducedCartoon) \
  F(ImageFile, reducedCartoonImg)
TUMBO_RECORD(LogicFourGuide, FIELDS);
#undef FIELDS

// A collection picture alone.
#define FIELDS(F)       \
  F(int, id)            \
  F(int, recordId)      \
  F(int, atlasSort)     \
  F(JsonText, atlasUrl) \
  F(ImageFile, atlasImg)
TUMBO_RECORD(Atlas, FIELDS);
#undef FIELDS

// A skin alone.
#define FIELDS(F)       \
  F(int, id)            \
  F(int, unlockLevel)   \
  F(int, recordId)      \
  F(JsonText, gameSkin) \
  F(ImageFile, gameSkinImg)
TUMBO_RECORD(LogicFourSkin, FIELDS);
#undef FIELDS

// A skin and its picture, as JSON.
#define FIELDS(F) F(JsonText, unlockSkin) F(JsonText, gameSkin2)
TUMBO_RECORD(GameSkinClass, FIELDS);
#undef FIELDS

// The child's avatar and skins.
#define FIELDS(F) F(JsonText, userAvatar) F(JsonText, gameSkin)
TUMBO_RECORD(LogicFourData, FIELDS);
#undef FIELDS

// The reply that holds them.
#define FIELDS(F) F(LogicFourData, data)
TUMBO_RECORD(LogicFourIconAndSkin, FIELDS);
#undef FIELDS

// A month's cartoon and counters in the character park.
#define FIELDS(F)           \
  F(CNWordHCImage, cartoon) \
  F(int, quantity)          \
  F(int, levelQuantity)     \
  F(int, stars)             \
  F(int, number)
TUMBO_RECORD(CWContent, FIELDS);
#undef FIELDS

// A named package.
#define FIELDS(F) F(JsonText, name) F(JsonText, context) F(ResContext, resContext)
TUMBO_RECORD(CWContent2, FIELDS);
#undef FIELDS

// A year of the park.
#define FIELDS(F)           \
  F(JsonText, wordNumber)   \
  F(JsonText, year)         \
  F(ImageFile, backGround1) \
  F(ImageFile, backGround2) \
  F(Resource, yearResource) \
  F(JsonText, annualCopyright)
TUMBO_RECORD(AnnualResource, FIELDS);
#undef FIELDS

// How many items a stage has.
#define FIELDS(F) F(int, key) F(int, stageNum)
TUMBO_RECORD(ChineseCharacterguideStageNum, FIELDS);
#undef FIELDS

// How many words of a month are finished.
#define FIELDS(F) F(JsonText, monthInfo) F(int, wordCount) F(int, finishedWordCount)
TUMBO_RECORD(MonthWordCounts, FIELDS);
#undef FIELDS

// A month of the park.
#define FIELDS(F)                                           \
  F(int, version)                                           \
  F(int, themeId)                                           \
  F(JsonText, levelMonth)                                   \
  F(int, stage)                                             \
  F(JsonText, levelRes)                                     \
  F(Resource, monthlevelRes)                                \
  F(JsonText, chineseBackgroundList)                        \
  F(ImageFile, chineseBackgroundimg)                        \
  F(ImageFile, levelCartoon)                                \
  F(JsonText, directUnlock)                                 \
  F(JsonText, scheduleUnlock)                               \
  F(JsonList<ChineseCharacterguideStageNum>, guideStageNum) \
  F(JsonText, stageNumList)                                 \
  F(JsonText, badgeList)                                    \
  F(JsonList<ImageFile>, badgelist)                         \
  F(bool, allFinish)                                        \
  F(JsonText, finishWords)                                  \
  F(JsonText, allWords)                                     \
  F(MonthWordCounts, wordMon)
TUMBO_RECORD(ChineseCharactermonthCartoon, FIELDS);
#undef FIELDS

// A collectible card.
#define FIELDS(F)               \
  F(int, id)                    \
  F(JsonText, version)          \
  F(JsonText, cardType)         \
  F(JsonText, cardMonth)        \
  F(JsonText, cardVideo)        \
  F(JsonText, fieldText)        \
  F(JsonText, monthInfo)        \
  F(JsonText, cardPic)          \
  F(JsonText, cardFront)        \
  F(int, cardNum)               \
  F(SoundData, cardVideoObject) \
  F(Explain, cardPicObject)     \
  F(Explain, cardFrontObject)
TUMBO_RECORD(BlindBoxCardData, FIELDS);
#undef FIELDS

// A resource that the card screens share.
#define FIELDS(F)                   \
  F(JsonText, type)                 \
  F(JsonText, resource)             \
  F(JsonText, backMonth)            \
  F(JsonText, titlePic)             \
  F(JsonText, cardType)             \
  F(JsonText, picName)              \
  F(JsonText, audioName)            \
  F(JsonText, backVersion)          \
  F(JsonText, cartoonName)          \
  F(JsonText, sor)                  \
  F(Explain, resourceImageObject)   \
  F(Resource, resourceZipObject)    \
  F(SoundData, resourceSoundObject) \
  F(Explain, titlePicObject)
TUMBO_RECORD(BlindBoxPublicData, FIELDS);
#undef FIELDS

// The draws of one edition and month.
#define FIELDS(F)        \
  F(JsonText, version)   \
  F(JsonText, monthInfo) \
  F(int, obtainNum)      \
  F(int, maxNum)         \
  F(int, reqNum)
TUMBO_RECORD(BlindBoxDrawNumberData, FIELDS);
#undef FIELDS

// The study item of a course day.
#define FIELDS(F)         \
  F(JsonText, id)         \
  F(JsonText, studyTitle) \
  F(JsonText, studyCover) \
  F(JsonText, studyType)  \
  F(JsonText, aliVid)     \
  F(JsonText, tencentVid) \
  F(JsonText, version)    \
  F(JsonText, themeId)    \
  F(JsonText, bookId)     \
  F(int, obtainStar)
TUMBO_RECORD(StudyInfo, FIELDS);
#undef FIELDS

// Its practice item.
#define FIELDS(F)             \
  F(JsonText, id)             \
  F(JsonText, practiceCover)  \
  F(JsonText, isSpecialTheme) \
  F(int, obtainStar)
TUMBO_RECORD(PracticeInfo, FIELDS);
#undef FIELDS

// Its task item.
#define FIELDS(F)         \
  F(JsonText, id)         \
  F(JsonText, taskCover)  \
  F(JsonText, taskType)   \
  F(JsonText, relationId) \
  F(JsonText, aliVid)     \
  F(JsonText, tencentVid) \
  F(JsonText, version)    \
  F(JsonText, themeId)    \
  F(JsonText, bookId)     \
  F(JsonText, content)    \
  F(int, obtainStar)
TUMBO_RECORD(taskInfo, FIELDS);
#undef FIELDS

// The synthesis item of its week.
#define FIELDS(F)         \
  F(JsonText, basicId)    \
  F(JsonText, synthId)    \
  F(JsonText, synthCover) \
  F(JsonText, synthType)  \
  F(JsonText, weekFlag)
TUMBO_RECORD(weekSynthInfoVO, FIELDS);
#undef FIELDS

// A page of the thinking map.
#define FIELDS(F) F(ImageFile, backImg) F(JsonList<ImageFile>, iconList)
TUMBO_RECORD(ThinkV2pageList, FIELDS);
#undef FIELDS

// The resources of a thinking level.
#define FIELDS(F)                          \
  F(Resource, thinkV2Resource)             \
  F(ImageFile, backPicList)                \
  F(JsonList<Sound>, backAudioList)        \
  F(ImageFile, levelTitlePic)              \
  F(JsonList<Sound>, levelTipAudioListOne) \
  F(JsonList<Sound>, levelTipAudioListTwo) \
  F(JsonList<ThinkV2pageList>, thinkV2pageList)
TUMBO_RECORD(resourceContent, FIELDS);
#undef FIELDS

// The resources of one edition and theme.
#define FIELDS(F)      \
  F(int, id)           \
  F(JsonText, version) \
  F(JsonText, themeId) \
  F(JsonText, month)   \
  F(JsonText, type)    \
  F(JsonText, resourceContent)
TUMBO_RECORD(ResourceList, FIELDS);
#undef FIELDS

// The stars of a finished level.
#define FIELDS(F) F(JsonText, finishLevel) F(int, obtainStar)
TUMBO_RECORD(AllLevelNumberList, FIELDS);
#undef FIELDS

// Reported at the end of a thinking level.
#define FIELDS(F) F(JsonText, finishLevel) F(int, starOwn)
TUMBO_RECORD(ThinkV2obtainStar, FIELDS);
#undef FIELDS

// Reported for each challenge question: "1" is right, "2" wrong.
#define FIELDS(F) F(int, id) F(JsonText, result)
TUMBO_RECORD(Challengeresult, FIELDS);
#undef FIELDS

// Reported for each finished word game.
#define FIELDS(F) F(int, gameId) F(JsonText, finishedWord)
TUMBO_RECORD(wordRecordList, FIELDS);
#undef FIELDS

}  // namespace tumbo::model
