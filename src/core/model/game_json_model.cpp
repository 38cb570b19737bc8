/*
 * Holds the compiled functions of the four large records, and copies questions without copying
 * their boxed content.
 */
#include "core/model/game_json_model.h"

namespace tumbo::model {

PageList::PageList() = default;
QuesContent::QuesContent() = default;
TestDetails::TestDetails() = default;
// This counts as a given text, so it is not null: a reply with a null here leaves "0", and the
// writer puts out "0".
ResData::ResData() : isUpdate("0") {}

TUMBO_DEFINE_LARGE_RECORD(PageList, TUMBO_PAGE_LIST_FIELDS)
TUMBO_DEFINE_LARGE_RECORD(QuesContent, TUMBO_QUES_CONTENT_FIELDS)
TUMBO_DEFINE_LARGE_RECORD(TestDetails, TUMBO_TEST_DETAILS_FIELDS)
TUMBO_DEFINE_LARGE_RECORD(ResData, TUMBO_RES_DATA_FIELDS)

namespace {

template <class T>
void CopyOrShare(T& to, const T& from) {
  to = from;
}
// Overload resolution picks this one for Boxed fields, here `quesContents`. `from` cannot be
// const, because Share is not a const method.
template <class T>
void CopyOrShare(Boxed<T>& to, Boxed<T>& from) {
  to = from.Share();
}

}  // namespace

TestDetails SharedCopy(TestDetails& question) {
  TestDetails copy;
// Runs over the same list that declares the members, so a field added there is copied too.
// `absent` is not in the list and needs its own line.
#define TUMBO_COPY_FIELD(Type, name) CopyOrShare(copy.name, question.name);
  TUMBO_TEST_DETAILS_FIELDS(TUMBO_COPY_FIELD)
#undef TUMBO_COPY_FIELD
  copy.absent = question.absent;
  return copy;
}

std::vector<TestDetails> SharedCopies(std::vector<TestDetails>& questions) {
  std::vector<TestDetails> copies;
  copies.reserve(questions.size());
  for (TestDetails& question : questions) copies.push_back(SharedCopy(question));
  return copies;
}

}  // namespace tumbo::model
