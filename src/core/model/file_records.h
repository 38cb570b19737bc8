// The records by which the server describes a file. They share one set of members, and differ in which of them they
// carry on the wire.
#pragma once

#include "core/model/record.h"

namespace tumbo {

struct FileRecord : Record {
  JsonText name, url, ext, fileName;
  int64_t size = 0;
  JsonText localPath;  // Never sent: the loaders write here where the file lies.
  int key = 0, answer = 0, isSame = 0;
  JsonText position, month;

  // Carries every member.
  void Visit(const FieldVisitor& visit) override;

 protected:
  // `keys` are the members on the wire, in order, with blanks between.
  void VisitKeys(std::string_view keys, const FieldVisitor& visit);
};

// Calls `visit` for every file record at any depth of `record`, with the key of the field that holds it or its list.
void ForEachFile(Record& record, const std::function<void(std::string_view field, FileRecord& file)>& visit);

namespace model {

#define TUMBO_FILE_RECORD(Name, keys)                                          \
  struct Name final : FileRecord {                                             \
    void Visit(const FieldVisitor& visit) override { VisitKeys(keys, visit); } \
  }

TUMBO_FILE_RECORD(Explain, "name url size ext localPath");
TUMBO_FILE_RECORD(AudioFile, "name url size ext localPath");
TUMBO_FILE_RECORD(ImageFile, "name url size ext answer key localPath month");
TUMBO_FILE_RECORD(Resource, "name fileName url localPath ext size");
TUMBO_FILE_RECORD(logicThinkRes, "name fileName url localPath ext size");
TUMBO_FILE_RECORD(SoundData, "name url localPath ext fileName key size");
TUMBO_FILE_RECORD(Sound, "name url localPath size");
TUMBO_FILE_RECORD(ChoiceObj, "name url ext answer key isSame localPath size position");
TUMBO_FILE_RECORD(Region, "name url key localPath size");
TUMBO_FILE_RECORD(VideoModel, "name fileName url size localPath");
TUMBO_FILE_RECORD(VideoList, "name url fileName size localPath");
TUMBO_FILE_RECORD(LetterBiscuitsAssets, "name url size localPath fileName");
TUMBO_FILE_RECORD(LetterBiscuitsList, "name url size localPath fileName key");
TUMBO_FILE_RECORD(LogicFourImage, "name url size localPath");
TUMBO_FILE_RECORD(SecondaryClassificationImage, "name url size localPath");
TUMBO_FILE_RECORD(RecordImageVLK, "name url size localPath");
TUMBO_FILE_RECORD(RecordABFileVLK, "name fileName url localPath ext size");
TUMBO_FILE_RECORD(RecordSoundVLK, "name url ext localPath size");
TUMBO_FILE_RECORD(CNWordListImage, "name url size key month");
TUMBO_FILE_RECORD(FileInfos, "url size");
TUMBO_FILE_RECORD(ResContext, "url size");

#undef TUMBO_FILE_RECORD

// A touch spot of a picture-book page: a file of its own, with two more inside.
struct HotRes final : FileRecord {
  JsonText hotEffect;
  Resource hotCartoon;
  ImageFile hotPic;
  bool isTransition = false, animationIsTransition = false;

  void Visit(const FieldVisitor& visit) override;
};

// The one file record whose size and key are texts.
#define FIELDS(F) F(JsonText, url) F(JsonText, size) F(JsonText, name) F(JsonText, Key)
TUMBO_RECORD(CNWordHCImage, FIELDS);
#undef FIELDS

}  // namespace model
}  // namespace tumbo
