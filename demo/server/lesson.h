// The demo lessons. Each is a file `lessons/<name>.json` in the content folder, with these members, all optional:
//
//   title        what the launcher calls it
//   description  one line on what it shows
//   tile         its picture, relative to the content folder
//   family       the launcher's heading over the lessons of its kind of game
//   familyOrder  where that heading stands among the others: those of the course's games come first
//   message      the start message's keys that differ from the defaults, among them a `courseId` of its own
//   config       members of the configuration reply that differ, such as "everyLevelDownloadFixed": "0";
//                "fails": true answers that query with 500
//   modules      by game type, the question records as the API sends them; "raceSettings" holds the one record
//                that the challenge race and its list share
//   data         further members of the question list's reply, such as "posterCover" or "isUpdate"
//   routes       by path pattern, a whole reply that replaces the built-in one
//   scene        in place of `message`: the entry opens this demo scene of the utility layer, and hands nothing back
//
// In whatever is sent, "{host}" becomes the server's address. The API nests JSON in strings: `quesContent`, and any
// member written as "<name>.json", is given as plain JSON here and sent as text.
//
// The list reads a file only as far as its first object or array, so what it shows, and `scene`, come before them.
#pragma once

#include <filesystem>
#include <optional>

#include "demo/server/exchange.h"

namespace tumbo::demo {

// Where the build puts the content.
std::filesystem::path GeneratedContent();

struct Lesson {
  std::string name;
  std::string title;
  std::string description;
  std::filesystem::path tile;
  std::string family;
  int familyOrder = 0;
  // The start message's keys that differ from the defaults.
  Fields message;
  // Set for the entries that open a demo scene instead.
  std::string scene;

  // The lessons by name, without the demo scenes' entries. A file that is not a lesson throws.
  static std::vector<Lesson> All(const std::filesystem::path& contentFolder = GeneratedContent());
  // The lessons by family, in the launcher's order, and after them the demo scenes' entries. Only what the list shows
  // is read: `message` is empty, and Find gives the whole lesson.
  static std::vector<Lesson> Entries(const std::filesystem::path& contentFolder = GeneratedContent());
  static std::optional<Lesson> Find(std::string_view name,
                                    const std::filesystem::path& contentFolder = GeneratedContent());

  // The whole message as JSON text, with tokens that any freshly started stand-in server accepts.
  std::string StartMessage(const Fields& changes = {}) const;
  // The value that the start message has under `key`.
  std::string MessageValue(std::string_view key) const;
};

}  // namespace tumbo::demo
