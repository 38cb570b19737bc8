#include "core/model/game_json_model.h"

namespace tumbo::model {

PageList::PageList() = default;
QuesContent::QuesContent() = default;
TestDetails::TestDetails() = default;
ResData::ResData() : isUpdate("0") {}

TUMBO_DEFINE_LARGE_RECORD(PageList, TUMBO_PAGE_LIST_FIELDS)
TUMBO_DEFINE_LARGE_RECORD(QuesContent, TUMBO_QUES_CONTENT_FIELDS)
TUMBO_DEFINE_LARGE_RECORD(TestDetails, TUMBO_TEST_DETAILS_FIELDS)
TUMBO_DEFINE_LARGE_RECORD(ResData, TUMBO_RES_DATA_FIELDS)

}  // namespace tumbo::model
