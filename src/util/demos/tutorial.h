// The tutorial of the programming model, "KivBasicScene": one button per demo operation, each telling the log what
// the feature it tries out did.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/texture_cache.h"
#include "engine/graphics/image.h"
#include "util/demos/stage.h"

namespace tumbo::demos {

// Listeners are called in the order added, with the same arguments; a function's call gives the last one's result.
template <class Result, class... Args>
class ListenerList {
 public:
  using Listener = std::function<Result(Args...)>;

  // An empty function is accepted too, and calling the list then throws std::bad_function_call. A
  // listener must not add to the list that is calling it, since push_back may move the storage the
  // loop is walking.
  ListenerList& operator+=(Listener listener) {
    listeners.push_back(std::move(listener));
    return *this;
  }
  // The arguments go to each listener as named values, not forwarded, so no listener can move a
  // text away before the next one reads it.
  Result operator()(Args... args) const {
    if constexpr (std::is_void_v<Result>) {
      for (const auto& listener : listeners) listener(args...);
    } else {
      // With no listeners this is what the caller gets: 0 for int and double, an empty text for
      // std::string.
      Result last{};
      for (const auto& listener : listeners) last = listener(args...);
      return last;
    }
  }

 private:
  std::vector<Listener> listeners;
};

class KivBasic;

// The data of the tutorial, which it also makes further instances of to show what is shared and what is copied.
struct KivBasicData {
  struct Test {
    Test();
  };
  struct Base {
    // Makes Base polymorphic, which a dynamic cast from Base to Sub requires. myBase below holds a
    // plain Base, so such a cast of it gives null.
    virtual ~Base() = default;
  };
  struct Sub : Base {};
  struct A {};
  struct B {};

  KivBasicData(float floatData, bool boolData);

  static constexpr int intData = 10;

  // Each slot starts with no value, which std::optional keeps apart from an empty text.
  std::array<std::optional<std::string>, 5> stringArray;
  std::array<bool, 3> boolArray{true, false, true};
  float floatData = 0.5f;
  bool boolData = true;
  int intData1 = 0, intData2 = 0, intData3 = 0, intDataSum = 0, intDataAverage = 0;
  float floatData1 = 0;
  std::string stringData, stringData2 = "test2";
  // Arrays are shared by whoever refers to them.
  std::shared_ptr<std::vector<int>> arrayData = std::make_shared<std::vector<int>>(2),
                                    arrayData2 = std::make_shared<std::vector<int>>(std::vector{1, 2}),
                                    arrayData3 = std::make_shared<std::vector<int>>(std::vector{3, 4});
  int intData4 = 0;
  std::string stringWord, stringWord2;
  std::optional<std::string> str1, str2, str3, str4;
  // Untyped: numbers and texts alike.
  std::vector<std::any> arrayList;
  std::vector<int> list;
  std::map<std::string, std::any> ht;
  std::map<int, int> dic;
  Test test;
  std::map<std::string, std::any> ht2;
  std::map<int, Test*> dic2;
  std::vector<int> intArray;
  std::vector<int> testData{0}, testData2{1, 2};
  std::shared_ptr<Sub> mySub = std::make_shared<Sub>();
  std::shared_ptr<Base> myBase = std::make_shared<Base>();
  A a;
  B b;
};

enum class FamilyMember { Father, Monther, Son };

class KivBasic : public Component, public KivBasicData {
 public:
  // KivBasicData has no default constructor, so these defaults are what lets the component be made
  // without arguments. They repeat the initializers of the two fields.
  KivBasic(float floatData = 0.5f, bool boolData = true) : KivBasicData(floatData, boolData) {}

  std::vector<Handle<Node>> buttonArray;
  Handle<Image> myImage, move, myImage1, myImage2;
  std::vector<Sprite> mySprite;
  std::vector<Handle<Node>> gameObjects;
  FamilyMember familyMember = FamilyMember::Father;

  // The public demo operations, by name, in the order of the buttons.
  static const std::vector<std::pair<const char*, void (KivBasic::*)()>>& Operations();

  // Operations() holds member pointers of type void (), so a demo that takes an argument or
  // returns something cannot be listed there.
  void TryCatchMethod();
  void ForCircleTest();
  void DataTypeTest();
  void MyProperty();
  void StringHandle();
  void StringContains();
  void StringIndexOf();
  void StringSubString();
  void StringSplit();
  void IntToString();
  void IntToStringSecurity();
  void StringToInt();
  void StringBuilderStr();
  void nullTest();
  void GetTime();
  void MyRandom();
  void CoroutineHandle();
  void loading2();
  void ListDicHanlde();
  void MultipleArrayList();
  void ParamsHandle();
  void AsIsHandle();
  void EnumHandle();
  void TClassHandle();
  void TWhere();
  void DelegateMethod();
  void FuncMethod();
  void LambdaMethod();
  void VarMethod();
  void DefineMethod();
  void AsyncMethod();
  void IndexMethod();
  void RegexMethod();

  static void refTest(int& data) { ++data; }
  // The inputs are copies, so `sum` and `average` may refer to the very variables passed as
  // inputs. The division drops the fraction: 3 and 4 give a sum of 7 and an average of 3.
  static void outTest(int data, int data2, int& sum, int& average) {
    sum = data + data2;
    average = (data + data2) / 2;
  }
  static int64_t GetTimeStampSecond();
  static int64_t GetTimeStampMilliSecond();
  static std::string OutPutString(const std::vector<std::any>& data);
  static void TestMethod(const std::vector<int>& intData);
  // The list refers to an array that is gone after the call, so values to be kept must be copied
  // out.
  static void TestMethod2(std::initializer_list<int> intData);
  static void TestMethod3(const std::vector<std::any>& intData);
  // A lambda passed here becomes a temporary std::function that ends with the call, so a button
  // that keeps it needs a copy of its own.
  static void CreateButton(const std::function<void()>& localButtonClick);
  static void ActionCreateButton(const std::function<void(int)>& myButtonClick);
  static void FuncCreateButton(const std::function<std::string(int)>& myButtonClick);
  static void CreateButton1(const std::function<void()>& myButtonClick);
  static void CreateButton2(const std::function<void(int, std::string)>& myButtonClick2);
  static double CreateButton3(const std::function<double(int, std::string)>& myButtonClick3);

  static bool OnlyNumber(const std::string& str);
  static bool OnlyNumberAndEnglishWord(const std::string& str);
  static bool OnlyPhoneNumber(const std::string& str);
  static bool Only5_11Number(const std::string& str);
  static std::string ReplaceNumberToStar(const std::string& str);
  static std::string ReplaceNumberToStar2(const std::string& str);
  static std::string ReplaceNumberAndEnglishWordToStar(const std::string& str);

  static std::string StreamingAssetsPath(std::string_view pathName);

 protected:
  void OnStart() override;

 private:
  void ActionMethod();

  Routine wait(int intSceond);
  Routine loading();
  Routine Test2_1();
  Routine Test2_2();
  // The address is taken by value because a coroutine keeps its parameters in its own frame; a
  // reference could dangle once the routine has been suspended.
  Routine GetLocalTexture(std::string url, TextureCallback action);
  Routine GetLocalTexture1(std::string url, TextureCallback actionResult);

  ListenerList<void> sendMessage, buttonClick, actionSendMessage1, actionButtonClick1;
  ListenerList<void, int> actionSendMessage2, actionButtonClick;
  // With two listeners giving 1 and then 2, a call runs both and returns 2.
  ListenerList<int> funcSendMessage1;
  ListenerList<int, std::string> funcSendMessage2;
  ListenerList<std::string, int> funcButtonClick;
  ListenerList<void, int, std::string> actionButtonClick2;
  ListenerList<double, int, std::string> actionButtonClick3;
};

// Placed as a component of its own, it tells which override of the abstract step it has.
class SubSubDemoComponent : public Component {
 protected:
  void OnStart() override;
};

void RegisterTutorial();

}  // namespace tumbo::demos
