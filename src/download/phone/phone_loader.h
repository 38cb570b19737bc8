// The loader of the mascot's phone calls: the calls of the host's stage, their files with a resume record in the
// stage's own folder, and the upright scene "TumboPhone", which loads behind the download and opens once all is in.
#pragma once

#include "download/loader.h"
#include "engine/scene/scenes.h"

namespace tumbo {

class TumboPhoneGameLoad : public download::Loader {
 public:
  // The stage folder, ending in "/".
  std::string pathFile;
  std::string ResumeJsonPath() const { return pathFile + "ResumeFromBreakPoint.json"; }
  std::string JsonPath() const { return pathFile + "JsonTestDetails.json"; }
  // Starts the held load of the scene, whatever the question type; the load itself starts it on its way.
  void StartCorout(int quesType);

 protected:
  Routine Load() override;

 public:
  // The course's reply, which a fuzzer reads as the loader does.
#define FIELDS(F)          \
  F(int, id)               \
  F(JsonText, flag)        \
  F(JsonText, quesType)    \
  F(JsonText, subType)     \
  F(JsonText, version)     \
  F(JsonText, themeID)     \
  F(JsonText, quesContent) \
  F(JsonText, quesID)
  // One call of the course's reply; `quesContent` comes with the content request.
  TUMBO_RECORD(Value, FIELDS);
#undef FIELDS
#define FIELDS(F) F(int, key) F(Value, value)
  TUMBO_RECORD(PhoneContentList, FIELDS);
#undef FIELDS
#define FIELDS(F) F(int, courseId) F(JsonText, phoneType) F(JsonText, phoneContentList)
  // The calls are JSON in a text.
  TUMBO_RECORD(Data, FIELDS);
#undef FIELDS
#define FIELDS(F) F(int, code) F(JsonText, msg) F(Data, data)
  TUMBO_RECORD(SeniorCourseJwPhoneList, FIELDS);
#undef FIELDS

 private:
  // The calls of the course, as the server lists them. Nothing after ErrorQuit.
  Task<std::optional<std::vector<Value>>> RequestFromCourse(std::string token);
  // Gives each chosen call its content, one request after the other. False after ErrorQuit.
  Task<bool> RequestContents(std::vector<Value>& chosen, std::string token);
  // Builds the questions and the file table, and downloads. False after ErrorQuit.
  Task<bool> DataHandle(std::vector<Value> chosen, int stage);
  void AsyncLoading();

  SceneLoad async;
};

}  // namespace tumbo
