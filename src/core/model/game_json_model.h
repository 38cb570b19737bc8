// The envelope of every reply of the course API, its payload, and the question.
//
// Some texts hold a further JSON document. Whoever needs one reads it with ReadJson, and keeps the result in the field
// beside it: `quesContent` goes into `quesContents`.
#pragma once

#include "core/model/ques_content.h"
#include "core/model/theme_records.h"

namespace tumbo::model {

// One question of a lesson, level of a map or book.
#define TUMBO_TEST_DETAILS_FIELDS(F)  \
  F(int, id)                          \
  F(int, courseId)                    \
  F(int, gameId)                      \
  F(JsonText, unitMark)               \
  F(JsonText, period)                 \
  F(int, fieldValue)                  \
  F(JsonText, fieldName)              \
  F(JsonText, quesType)               \
  F(JsonText, subType)                \
  F(int, weekId)                      \
  F(JsonText, quesContent)            \
  F(Boxed<QuesContent>, quesContents) \
  F(int, gameMonth)                   \
  F(JsonText, modalName)              \
  F(int, guideSort)                   \
  F(JsonText, reducedCartoon)         \
  F(JsonText, unlockLevel)            \
  F(JsonText, gameSkin)               \
  F(int, startMonth)                  \
  F(int, endMonth)                    \
  F(JsonText, finishCharact)          \
  F(int, finishCount)                 \
  F(JsonText, version)                \
  F(JsonText, themeId)                \
  F(JsonText, month)                  \
  F(JsonText, resourceContent)        \
  F(model::resourceContent, resourceContents)
// The list above is expanded three times: here for the members, and in game_json_model.cpp for
// Visit and for SharedCopy. A field's name is also its JSON key, so renaming one changes what is
// read and written. `model::resourceContent` must stay qualified, because the text field
// `resourceContent` hides the type of that name inside the struct. The writer visits both
// `quesContent` and `quesContents`. Going through the latter makes its record if nothing has
// filled it in, unless it is marked absent, and a shared copy then gets content of its own and no
// longer sees changes made to the question it came from.
TUMBO_LARGE_RECORD(TestDetails, TUMBO_TEST_DETAILS_FIELDS);
// A copy that reads the question's content where it lies, as Boxed::Share does.
TestDetails SharedCopy(TestDetails& question);
// The same for each of a list of questions.
std::vector<TestDetails> SharedCopies(std::vector<TestDetails>& questions);

// Each request fills its own few fields. `isUpdate` starts as "0".
#define TUMBO_RES_DATA_FIELDS(F)                              \
  F(JsonText, everyLevelDownloadFixed)                        \
  F(JsonText, isThemeGameDownloadFixed)                       \
  F(JsonText, nickName)                                       \
  F(JsonText, picture)                                        \
  F(JsonText, version)                                        \
  F(JsonText, isUpdate)                                       \
  F(JsonList<JsonText>, atlasSort)                            \
  F(JsonText, posterCover)                                    \
  F(JsonList<TestDetails>, gameDetailsVOList)                 \
  F(JsonList<TestDetails>, thinkGameV2List)                   \
  F(JsonList<JsonText>, showVersion)                          \
  F(int, integral)                                            \
  F(JsonText, lastSkin)                                       \
  F(JsonText, passedLevel)                                    \
  F(JsonText, locatedLevel)                                   \
  F(JsonText, levelNumber)                                    \
  F(JsonText, resourceList)                                   \
  F(JsonList<Resource>, logic_resList)                        \
  F(JsonList<int>, unlockSkin)                                \
  F(JsonList<GameSkinClass>, gameSkin2)                       \
  F(JsonList<int>, finishedGuide)                             \
  F(JsonList<GuideAndSkin>, guideSkinList)                    \
  F(JsonList<Atlas>, atlas)                                   \
  F(JsonList<LogicFourGuide>, guideList)                      \
  F(JsonList<LogicFourSkin>, skinList)                        \
  F(JsonList<SoundData>, audioList)                           \
  F(JsonList<ImageFile>, cartoonList)                         \
  F(JsonText, date)                                           \
  F(CWContent, content)                                       \
  F(JsonText, background)                                     \
  F(JsonText, today)                                          \
  F(int, quantitySum)                                         \
  F(int, starsMonth)                                          \
  F(int, stage)                                               \
  F(JsonList<CNWordHCImage>, trophyAll)                       \
  F(JsonText, trophy)                                         \
  F(JsonText, trophyBackground1)                              \
  F(ImageFile, kuang)                                         \
  F(JsonText, trophyBackground2)                              \
  F(JsonText, backResource)                                   \
  F(ImageFile, achievementBG)                                 \
  F(JsonText, context)                                        \
  F(JsonText, resourceContent)                                \
  F(JsonText, animation)                                      \
  F(JsonText, copyright)                                      \
  F(JsonText, annualResource)                                 \
  F(JsonList<AnnualResource>, annualResourceList)             \
  F(JsonList<ChineseCharactermonthCartoon>, monthCartoonList) \
  F(int, reqStartIndex)                                       \
  F(int, reqEndIndex)                                         \
  F(JsonText, wordNum)                                        \
  F(JsonList<BlindBoxCardData>, cardGameList)                 \
  F(JsonList<BlindBoxPublicData>, titleList)                  \
  F(JsonList<BlindBoxPublicData>, backGroundList)             \
  F(JsonList<BlindBoxPublicData>, backPicList)                \
  F(JsonList<BlindBoxPublicData>, animationList)              \
  F(JsonList<BlindBoxPublicData>, picList)                    \
  F(JsonList<BlindBoxPublicData>, apList)                     \
  F(JsonList<JsonList<BlindBoxDrawNumberData>>, LotteryList)  \
  F(JsonText, nowTime)                                        \
  F(JsonText, type)                                           \
  F(int, maxNum)                                              \
  F(int, reqNum)                                              \
  F(JsonText, currentTime)                                    \
  F(JsonText, basicId)                                        \
  F(JsonText, courseId)                                       \
  F(JsonText, courseName)                                     \
  F(JsonText, courseCover)                                    \
  F(JsonText, courseType)                                     \
  F(JsonText, courseSort)                                     \
  F(StudyInfo, studyInfo)                                     \
  F(PracticeInfo, practiceInfo)                               \
  F(model::taskInfo, taskInfo)                                \
  F(model::weekSynthInfoVO, weekSynthInfoVO)                  \
  F(JsonText, isFinished)                                     \
  F(JsonList<ResourceList>, thinkResList)                     \
  F(JsonList<JsonText>, levelNumberList)                      \
  F(JsonList<model::AllLevelNumberList>, AllLevelNumberList)
// One type serves many requests, so a field that a reply lacks says nothing by itself: texts stay
// null and read as "", and lists stay empty. Where a field has the name of its type, as `taskInfo`
// has, the type is written with `model::`, since the member would otherwise change what the name
// means within the struct. `LotteryList` is a list of lists: each inner one is read as a list
// field in its turn, with its own limit on length. A JsonList<bool> cannot be added, because Item
// needs the address of an element and std::vector<bool> has none to give.
TUMBO_LARGE_RECORD(ResData, TUMBO_RES_DATA_FIELDS);

// A reply is judged by its HTTP status and its `data`; `code` is only logged.
#define FIELDS(F) F(JsonText, code) F(JsonText, msg) F(ResData, data)
// `data` lies in the envelope itself and not in a Boxed, so moving a reply moves every field of
// ResData. ReadJson fails if the text is not a JSON object, but not if `data` is missing. For
// {"msg":"x"} the typed reader gives `msg` "x", a null `code` and a `data` with nothing but its
// defaults, `isUpdate` "0" among them; `absent` stays false, so this looks the same as an empty
// `data` object. The general reader sets `data.absent`, and the writer then puts out null for it.
TUMBO_RECORD(GameJsonModel, FIELDS);
#undef FIELDS

}  // namespace tumbo::model

namespace tumbo {

using model::GameJsonModel;
using model::QuesContent;
using model::ResData;
using model::TestDetails;

}  // namespace tumbo
