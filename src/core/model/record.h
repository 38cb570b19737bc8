// JSON records. One list of fields gives a record its members, its reader, its writer and the walk over its files:
//
//   #define FIELDS(F) F(JsonText, finishLevel) F(int, starOwn)
//   TUMBO_RECORD(Stars, FIELDS);
//   #undef FIELDS
//
//   Result<Stars> stars = ReadJson<Stars>(text);
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/io/json.h"

namespace tumbo {

// A text that reads as "" when it is null, and remembers the difference for the writer.
class JsonText : public std::string {
 public:
  JsonText() = default;
  JsonText(std::string text) : std::string(std::move(text)), given(true) {}
  JsonText(const char* text) : JsonText(std::string(text)) {}

  bool isNull() const { return !given && empty(); }

 private:
  bool given = false;
};

struct Record;
class AnyList;

using Field = std::variant<JsonText*, int*, int64_t*, float*, bool*, Record*, AnyList*>;
using FieldVisitor = std::function<void(std::string_view key, Field field)>;

struct Record {
  // Only the general reader sets this, on a nested record that the document lacks.
  bool absent = false;

  virtual void Visit(const FieldVisitor& visit) = 0;

 protected:
  ~Record() = default;
};

class AnyList {
 public:
  virtual size_t Count() const = 0;
  virtual void Reset(size_t count) = 0;
  virtual Field Item(size_t index) = 0;

  // An absent list is an empty one too.
  bool isNull() const { return !given && Count() == 0; }

 protected:
  ~AnyList() = default;

  bool given = false;
};

template <class T>
class JsonList final : public std::vector<T>, public AnyList {
 public:
  using std::vector<T>::vector;
  JsonList(std::vector<T> items) : std::vector<T>(std::move(items)) { given = true; }

  size_t Count() const override { return this->size(); }
  void Reset(size_t count) override { *this = std::vector<T>(count); }
  Field Item(size_t index) override { return &(*this)[index]; }
};

// The typed reader yields every nested record, empty where the document lacks it; the general one marks it absent.
enum class JsonReader { Typed, General };

void ReadField(const Json& json, Field field, JsonReader reader);
Json WriteField(Field field);
// Fails, with a log line, on a text that is no JSON or not of the field's kind.
Result<> ReadDocument(std::string_view text, Field field, JsonReader reader);

// T is a record or a JsonList.
template <class T>
Result<T> ReadJson(std::string_view text, JsonReader reader = JsonReader::Typed) {
  Result<T> value;
  if (const auto read = ReadDocument(text, &*value, reader); !read) value = read.failure();
  return value;
}

template <class T>
Json ToJson(const T& value) {
  return WriteField(const_cast<T*>(&value));
}

}  // namespace tumbo

#define TUMBO_DECLARE_FIELD(Type, name) Type name{};
#define TUMBO_VISIT_FIELD(Type, name) visit(#name, &name);

#define TUMBO_RECORD(Name, FIELDS)                                                        \
  struct Name final : ::tumbo::Record {                                                   \
    FIELDS(TUMBO_DECLARE_FIELD)                                                           \
    void Visit(const ::tumbo::FieldVisitor& visit) override { FIELDS(TUMBO_VISIT_FIELD) } \
  }

// For a record so large that no file which includes it should compile its functions: TUMBO_DEFINE_LARGE_RECORD does.
#define TUMBO_LARGE_RECORD(Name, FIELDS)                     \
  struct Name final : ::tumbo::Record {                      \
    FIELDS(TUMBO_DECLARE_FIELD)                              \
    Name();                                                  \
    Name(const Name&);                                       \
    Name(Name&&) noexcept;                                   \
    Name& operator=(const Name&);                            \
    Name& operator=(Name&&) noexcept;                        \
    ~Name();                                                 \
    void Visit(const ::tumbo::FieldVisitor& visit) override; \
  }

#define TUMBO_DEFINE_LARGE_RECORD(Name, FIELDS)     \
  Name::Name(const Name&) = default;                \
  Name::Name(Name&&) noexcept = default;            \
  Name& Name::operator=(const Name&) = default;     \
  Name& Name::operator=(Name&&) noexcept = default; \
  Name::~Name() = default;                          \
  void Name::Visit(const ::tumbo::FieldVisitor& visit) { FIELDS(TUMBO_VISIT_FIELD) }
