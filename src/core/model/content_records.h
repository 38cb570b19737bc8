// The small records inside a question's content.
#pragma once

#include "core/model/file_records.h"

namespace tumbo::model {

// One line of the step arithmetic board.
#define FIELDS(F) F(JsonText, item)
TUMBO_RECORD(Operation, FIELDS);
#undef FIELDS

// A cell of the logic-four board; piece "0" is free.
#define FIELDS(F) F(int, key) F(JsonText, piece)
TUMBO_RECORD(PieceList, FIELDS);
#undef FIELDS

// A word on offer.
#define FIELDS(F) F(JsonText, key) F(JsonText, contest)
TUMBO_RECORD(Wordoptionlist, FIELDS);
#undef FIELDS

// A Chinese character.
#define FIELDS(F)        \
  F(int, key)            \
  F(JsonText, character) \
  F(Sound, charactAudio) \
  F(JsonText, charactPinyin)
TUMBO_RECORD(TotalQuestionBank, FIELDS);
#undef FIELDS

// A step of a route.
#define FIELDS(F) F(int, key) F(int, digit)
TUMBO_RECORD(StageRouteList, FIELDS);
#undef FIELDS

// A line of dialogue on a page.
#define FIELDS(F)            \
  F(SoundData, dialogAudio)  \
  F(int, dialogRole)         \
  F(JsonText, dialogContent) \
  F(ImageFile, dialogPic)
TUMBO_RECORD(DialogList, FIELDS);
#undef FIELDS

// An answer on offer on a thinking page.
#define FIELDS(F) F(int, key) F(JsonList<ImageFile>, answerPic) F(JsonList<ImageFile>, showPic)
TUMBO_RECORD(AnswerOptionPic, FIELDS);
#undef FIELDS

// A card of a pair page.
#define FIELDS(F)                  \
  F(bool, isTransition)            \
  F(int, key)                      \
  F(ImageFile, thinkV2OptionPic)   \
  F(ImageFile, thinkV2SelectedPic) \
  F(ImageFile, thinkV2CardPic)     \
  F(int, connectNum)
TUMBO_RECORD(ThinkConnectList, FIELDS);
#undef FIELDS

// A page of a picture book or of a paged game.
#define TUMBO_PAGE_LIST_FIELDS(F)                   \
  F(ImageFile, backImg)                             \
  F(JsonList<HotRes>, hotResList)                   \
  F(JsonList<SoundData>, hotAudioList)              \
  F(JsonList<SoundData>, narrationAudioList)        \
  F(JsonList<ImageFile>, avatarList)                \
  F(JsonList<DialogList>, dialogList)               \
  F(JsonList<RecordSoundVLK>, subAudioList)         \
  F(JsonList<RecordSoundVLK>, textAudioList)        \
  F(bool, subButten)                                \
  F(JsonText, poetry)                               \
  F(int64_t, soundTime)                             \
  F(JsonText, textSeat)                             \
  F(JsonText, type)                                 \
  F(JsonText, monthNumber)                          \
  F(Resource, characterAnimation)                   \
  F(JsonList<Sound>, topicAudioList)                \
  F(JsonList<Sound>, initAudioList)                 \
  F(JsonList<Sound>, wrongAudioList)                \
  F(JsonList<Sound>, rightAudioList)                \
  F(int, answerNum)                                 \
  F(JsonList<ImageFile>, optionPicList)             \
  F(JsonList<AnswerOptionPic>, answerOptionPicList) \
  F(JsonList<AnswerOptionPic>, showOptionPicList)   \
  F(JsonList<ImageFile>, optionShowPicList)         \
  F(JsonList<ThinkConnectList>, connectList)        \
  F(JsonList<ImageFile>, answerListOne)             \
  F(JsonList<ImageFile>, answerListTwo)             \
  F(JsonList<ImageFile>, answerListThree)
TUMBO_LARGE_RECORD(PageList, TUMBO_PAGE_LIST_FIELDS);

// An option of the pick-of-six game.
#define FIELDS(F)                  \
  F(JsonText, key)                 \
  F(JsonText, theAnswerList)       \
  F(JsonText, answerAnimationName) \
  F(Resource, answerAnimation)     \
  F(ImageFile, answerPic)
TUMBO_RECORD(AnswerChoise, FIELDS);
#undef FIELDS

// The reward for right answers in a row.
#define FIELDS(F)         \
  F(JsonText, key)        \
  F(int, connectNum)      \
  F(Resource, connectZip) \
  F(SoundData, connectAudio)
TUMBO_RECORD(connectListRes, FIELDS);
#undef FIELDS

// A milestone of the challenge.
#define FIELDS(F)      \
  F(JsonText, key)     \
  F(int, stepNum)      \
  F(Resource, stepZip) \
  F(SoundData, stepAudio)
TUMBO_RECORD(stepListRes, FIELDS);
#undef FIELDS

}  // namespace tumbo::model
