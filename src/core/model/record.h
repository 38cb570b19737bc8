// JSON records. One list of fields gives a record its members, its reader, its writer and the walk over its files:
//
//   #define FIELDS(F) F(JsonText, finishLevel) F(int, starOwn)
//   TUMBO_RECORD(Stars, FIELDS);
//   #undef FIELDS
//
//   Result<Stars> stars = ReadJson<Stars>(text);
#pragma once

#include <functional>
#include <memory>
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

// A nested record so large that moving it field by field would touch tens of kilobytes lives on the heap: a move
// takes the pointer, and one that nothing has filled in takes no memory and reads as empty. Copies are whole, as the
// record's own would be, and assigning to one that holds a record fills that record in. Readers, writers and walks see
// it as the nested record, which it makes only when they visit its fields: a reader whose document lacks the record
// leaves it unmade.
//
// Share() gives a copy that reads the record where it lies, and so sees the changes made to it there, until the copy
// is changed itself, or reached other than through const: then it takes a whole copy of its own first. A copy of one
// that holds nothing holds nothing, and does not see what is filled in there later.
template <class T>
class Boxed final : public Record {
 public:
  Boxed() = default;
  Boxed(const Boxed& other) : Record(other), value(other.value ? std::make_shared<T>(*other.value) : nullptr) {}
  Boxed(Boxed&&) noexcept = default;
  Boxed& operator=(const Boxed& other) {
    if (this == &other) return *this;
    Record::operator=(other);
    if (!other.value) {
      value.reset();
    } else if (value && !borrowed) {
      *value = *other.value;
    } else {
      value = std::make_shared<T>(*other.value);
    }
    borrowed = false;
    return *this;
  }
  Boxed& operator=(Boxed&&) noexcept = default;
  ~Boxed() = default;

  Boxed Share() {
    Boxed shared;
    shared.absent = absent;
    shared.value = value;
    shared.borrowed = value != nullptr;
    return shared;
  }

  void Visit(const FieldVisitor& visit) override { (**this).Visit(visit); }

  const T& operator*() const { return value ? *value : Empty(); }
  T& operator*() {
    if (!value) {
      value = std::make_shared<T>();
    } else if (borrowed) {
      value = std::make_shared<T>(*value);
    }
    borrowed = false;
    return *value;
  }
  const T* operator->() const { return &**this; }
  T* operator->() { return &**this; }
  operator const T&() const { return **this; }
  operator T&() { return **this; }

 private:
  static const T& Empty() {
    static const T empty;
    return empty;
  }

  std::shared_ptr<T> value;
  bool borrowed = false;
};

// What a visitor is given for a field.
template <class T>
T* FieldOf(T* field) {
  return field;
}
template <class T>
Record* FieldOf(Boxed<T>* field) {
  return field;
}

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
#define TUMBO_VISIT_FIELD(Type, name) visit(#name, ::tumbo::FieldOf(&name));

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
