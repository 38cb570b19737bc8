#include "util/demos/tutorial.h"

#include <cxxabi.h>

#include <future>
#include <regex>
#include <sstream>
#include <thread>

#include "core/requests.h"
#include "engine/base/strings.h"
#include "engine/io/worker.h"
#include "engine/net/http.h"
#include "engine/scene/clock.h"
#include "engine/scene/scenes.h"
#include "util/kiv_assets.h"
#include "util/kiv_numbers.h"

namespace tumbo::demos {
namespace {

// An error as the log shows it: its type, then its message.
std::string Describe(const std::exception& error) {
  int status = 0;
  const std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status), std::free);
  return fmt::format("{}: {}", status == 0 ? name.get() : typeid(error).name(), error.what());
}

std::string TextOf(const std::any& value) {
  if (const auto* number = std::any_cast<int>(&value)) return std::to_string(*number);
  if (const auto* real = std::any_cast<double>(&value)) return fmt::format("{}", *real);
  if (const auto* text = std::any_cast<std::string>(&value)) return *text;
  if (const auto* letters = std::any_cast<const char*>(&value)) return *letters;
  throw std::bad_any_cast();
}

int ReadInteger(const std::string& text) {
  size_t used = 0;
  const int number = std::stoi(text, &used);
  if (used != text.size()) throw std::invalid_argument("not an integer: " + text);
  return number;
}

// The class hierarchy.
struct KivInterface {
  virtual ~KivInterface() = default;
  virtual int intData() const = 0;
  virtual void setIntData(int value) = 0;
  virtual void KivIMethod() = 0;
};

struct Demo {
  virtual ~Demo() = default;
  virtual void KivVirtualMethod() { Log("Demo类 KivVirtualMethod"); }
  virtual void KivAbstractMethod() = 0;
  virtual void KivSealedMethod() {}
  virtual void KivIMethod() { Log("实现接口的方法"); }
};

struct SubDemo : Demo, KivInterface {
  int _demoData = 0;
  int intData() const override { return KivBasicData::intData; }
  void setIntData(int value) override { _demoData = value; }
  void KivIMethod() override { Demo::KivIMethod(); }
  void KivVirtualMethod() override {
    Demo::KivVirtualMethod();
    Log("重写虚方法，SubDemo KivVirtualMethod");
  }
  void KivAbstractMethod() override { Log("重写抽象方法，SubDemo KivAbstractMethod"); }
  void KivSealedMethod() final {}
  void VirtualAbstractHandle() {
    KivVirtualMethod();
    KivAbstractMethod();
    Log("intData = {}", intData());
    setIntData(20);
    Log("_demoData = {}", _demoData);
  }
};

struct SubSubDemo : SubDemo {
  void KivAbstractMethod() override { Log("重写抽象方法，SubSubDemo KivAbstractMethod"); }
};

struct Student {
  bool isAdult = false;
  int age() const { return _age; }
  void setAge(int value) {
    _age = value;
    if (value > 17) isAdult = true;
  }

 private:
  int _age = 0;
};

template <class T>
struct Value {
  T getValue(T value) const { return value; }
};

struct Value2 {
  template <class T>
  T getValue(T value) const {
    return value;
  }
};

template <class T>
struct Value3 {
  T t{};
  T getValue(T value) const { return value; }
  template <class U>
  U getValue2(U value) const {
    return value;
  }
  template <class A>
  A getValue3(A value) const {
    return value;
  }
  template <class A>
  T getValue4(A) const {
    return t;
  }
};

template <class T>
  requires std::is_class_v<T>
struct Fan {
  template <class E>
    requires std::is_arithmetic_v<E>
  E getAge(E age) const {
    return age;
  }
};

struct MyClass {
  MyClass() { Log("myclass"); }
};

// Reading below 1 gives 0; writing appends, whatever the index.
struct MyArrayList {
  std::vector<int> list;
  int Get(int index) const { return index < 1 ? 0 : list.at(index); }
  void Set(int, int value) { list.push_back(value); }
};

struct MyDictionary : MyArrayList {
  std::map<std::string, int> dic;
  int Get(const std::string& key) const { return key == "0" ? 0 : dic.at(key); }
  void Set(const std::string& key, int value) {
    if (key != "99") dic[key] = value;
  }
  using MyArrayList::Get;
  using MyArrayList::Set;
};

// Worker tasks with ids, in the order the run makes them.
struct TaskIds {
  int next = 1;
};

int NewTaskId() { return Get<TaskIds>().next++; }

// A task, and the continuations that each take the one before it.
Routine TaskChain(int first, int second) {
  co_await OnWorker([] { return Log("MyThreadMethod1."), true; });
  co_await OnWorker([first] { return Log("MyThreadMethod2. t.id={}", first), true; });
  co_await OnWorker([second] { return Log("MyThreadMethod3. t.id={}", second), true; });
}

void ShowTexture(Handle<Image> image, const TextureRef& texture) {
  if (!image || !texture) return;
  Sprite sprite(texture);
  sprite.border = Insets{40, 40, 40, 42};
  image->SetSprite(std::move(sprite));
}

Routine Test1_1() {
  Log("Test1_1-1");
  try {
    co_await OnWorker([] {
      Log("try Test1_1");
      return true;
    });
  } catch (const std::exception&) {
  }
  Log("Test1_1-2");
}

// Not one of the component's routines: it waits on the real clock, whatever the game's time scale.
Routine Test1_2() {
  Log("Test1_2");
  try {
    co_await RealSeconds(2);
    Log("try Test1_2");
  } catch (const std::exception&) {
  }
}

// The wait has no length, so it is over before the engine's next frame: blocking on it is safe.
int Test1_3() {
  return std::async(std::launch::async,
                    [] {
                      std::this_thread::sleep_for(std::chrono::milliseconds(0));
                      return 10;
                    })
      .get();
}

// The one texture load of the tutorial. `polled` checks every 10 ms whether the request is done, where the others
// wait on the frame loop; either way the request goes when the routine ends.
Routine LoadTexture(std::string url, TextureCallback action, std::string_view failure, bool polled) {
  const Transfer request = Send(WithHeaders(Headers::Referer, {.url = url}));
  if (polled) {
    while (!request.IsDone()) co_await RealSeconds(0.01);
  } else {
    co_await request;
  }
  const HttpReply reply = request.Outcome();
  if (!reply.ok()) co_return LogError("{}{}", failure, reply.error);
  const auto texture = Texture::FromFileBytes(reply.body);
  if (texture && *texture && action) action(*texture);
}

Routine GetLocalTexture2(std::string url, TextureCallback actionResult) {
  return LoadTexture(std::move(url), std::move(actionResult), "GetLocalTexture2 error = ", true);
}

}  // namespace

KivBasicData::Test::Test() { Log("构造函数"); }

KivBasicData::KivBasicData(float floatData, bool boolData) : floatData(floatData), boolData(boolData) {}

const std::vector<std::pair<const char*, void (KivBasic::*)()>>& KivBasic::Operations() {
  static const std::vector<std::pair<const char*, void (KivBasic::*)()>> operations = {
      {"TryCatchMethod", &KivBasic::TryCatchMethod},
      {"ForCircleTest", &KivBasic::ForCircleTest},
      {"DataTypeTest", &KivBasic::DataTypeTest},
      {"MyProperty", &KivBasic::MyProperty},
      {"StringHandle", &KivBasic::StringHandle},
      {"StringContains", &KivBasic::StringContains},
      {"StringIndexOf", &KivBasic::StringIndexOf},
      {"StringSubString", &KivBasic::StringSubString},
      {"StringSplit", &KivBasic::StringSplit},
      {"IntToString", &KivBasic::IntToString},
      {"IntToStringSecurity", &KivBasic::IntToStringSecurity},
      {"StringToInt", &KivBasic::StringToInt},
      {"StringBuilderStr", &KivBasic::StringBuilderStr},
      {"nullTest", &KivBasic::nullTest},
      {"GetTime", &KivBasic::GetTime},
      {"MyRandom", &KivBasic::MyRandom},
      {"CoroutineHandle", &KivBasic::CoroutineHandle},
      {"loading2", &KivBasic::loading2},
      {"ListDicHanlde", &KivBasic::ListDicHanlde},
      {"MultipleArrayList", &KivBasic::MultipleArrayList},
      {"ParamsHandle", &KivBasic::ParamsHandle},
      {"AsIsHandle", &KivBasic::AsIsHandle},
      {"EnumHandle", &KivBasic::EnumHandle},
      {"TClassHandle", &KivBasic::TClassHandle},
      {"TWhere", &KivBasic::TWhere},
      {"DelegateMethod", &KivBasic::DelegateMethod},
      {"FuncMethod", &KivBasic::FuncMethod},
      {"LambdaMethod", &KivBasic::LambdaMethod},
      {"VarMethod", &KivBasic::VarMethod},
      {"DefineMethod", &KivBasic::DefineMethod},
      {"AsyncMethod", &KivBasic::AsyncMethod},
      {"IndexMethod", &KivBasic::IndexMethod},
      {"RegexMethod", &KivBasic::RegexMethod},
  };
  return operations;
}

void KivBasic::OnStart() {
  AsyncMethod();
  RegexMethod();
}

void KivBasic::TryCatchMethod() {
  try {
    const std::vector<int> items(2);
    Log("arrayData[5] = {}", items.at(5));
  } catch (const std::exception& error) {
    Log("ex = {}", Describe(error));
  }
  Log("都会执行");
}

void KivBasic::ForCircleTest() {
  buttonArray.assign(2, {});
  Log("buttonArray.Length = {}", buttonArray.size());
  const Vec2 places[] = {{0.4f, 0.2f}, {0.7f, 0.2f}};
  for (int index = 0; index < 2; ++index) {
    Node& button = KivTool::CreateButton("Position");
    button.name = fmt::format("buttonArray{}", index);
    button.Get<Image>()->SetSprite(Art(fmt::format("KivUtility/Images/kivbutton{}", index)));
    KivTool::SizeDelta(button, {100, 100});
    KivTool::AnchorMinMax(button, places[index]);
    buttonArray[index] = button;
  }
  // The first loop's listeners share its counter, which outlives the loop at its last value.
  const auto counter = std::make_shared<int>(0);
  for (*counter = 0; *counter < 2; ++*counter) {
    buttonArray[*counter]->Get<Button>()->onClick.Connect(*this, [counter] { Log("这里i值 = {}", *counter); });
  }
  for (int index = 0; index < 2; ++index) {
    const int temp = index;
    buttonArray[index]->Get<Button>()->onClick.Connect(*this, [temp] { Log("这里temp值 = {}", temp); });
  }
}

void KivBasic::DataTypeTest() {
  (*arrayData)[0] = 0;
  (*arrayData2)[0] = 2;
  (*arrayData3)[0] = 4;
  arrayData = arrayData2;
  (*arrayData)[0] = 5;
  Log("arrayData[0] = {}", (*arrayData)[0]);
  (*arrayData)[0] = 3;
  Log("arrayData2[0] = {}", (*arrayData2)[0]);
  KivBasicData demo1(1.0f, true);
  KivBasicData demo2(1.0f, true);
  demo2.intData4 = 1;
  (*demo2.arrayData3)[0] = 3;
  Log("demo2.intData4 = {}", demo2.intData4);
  Log("demo2.arrayData3[0] = {}", (*demo2.arrayData3)[0]);
  stringData = stringData2;
  stringData2 = "1";
  Log("stringData = {}", stringData);
  intData1 = 2;
  Log("intData1 = {}", intData1);
  intData2 = 5;
  intData3 = 9;
  intDataSum = intData2 + intData3;
  intDataAverage = intDataSum / 2;
  Log("intDataSum = {}", intDataSum);
  Log("intDataAverage = {}", intDataAverage);
}

void KivBasic::MyProperty() {
  Student student;
  Log("学生年龄1 = {}", student.age());
  student.setAge(20);
  Log("学生年龄2 = {}", student.age());
  Log("学生是否成人 = {}", student.isAdult ? "True" : "False");
}

void KivBasic::StringHandle() {
  stringWord = "一二三四五六七八九十";
  stringWord2 = "一,二,三,四,五,六,七,八,九,十";
  StringContains();
  StringIndexOf();
  StringSubString();
  StringSplit();
  IntToString();
  IntToStringSecurity();
  StringToInt();
  StringBuilderStr();
}

void KivBasic::StringContains() {
  Log("StringContains isContains = {}", Contains(stringWord, "三") ? "True" : "False");
}

// Texts are counted by character, not by byte.
void KivBasic::StringIndexOf() {
  const auto letters = Letters(stringWord);
  const auto at = std::ranges::find(letters, "三");
  Log("StringIndexOf position = {}", at == letters.end() ? -1 : at - letters.begin());
}

void KivBasic::StringSubString() {
  const auto letters = Letters(stringWord);
  const auto from = std::ranges::find(letters, "四") - letters.begin();
  const auto part =
      std::vector(letters.begin() + from, letters.begin() + std::min<ptrdiff_t>(from + 5, letters.size()));
  Log("StringSubString 截取的字符串 = {}", Join(part, ""));
}

void KivBasic::StringSplit() {
  for (const std::string& item : Split(stringWord2, ',')) Log("StringSplit item = {}", item);
}

void KivBasic::IntToString() { Log("IntToString intData = {}", ReadInteger("12")); }

void KivBasic::IntToStringSecurity() {
  try {
    Log("IntToStringSecurity intData = {}", ReadInteger("ab"));
  } catch (const std::exception& error) {
    Log("IntToStringSecurity error = {}", Describe(error));
  }
}

void KivBasic::StringToInt() { Log("StringToInt strData = {}", std::to_string(12)); }

void KivBasic::StringBuilderStr() {
  std::ostringstream builder;
  builder << "1" << "2" << "3";
  Log("StringBuilderStr stringBuilder = {}", builder.str());
}

void KivBasic::nullTest() {
  str1 = "";
  str2 = std::string();
  str3.reset();
  if (!str1) Log("str1为null");
  if (!str2) Log("str2为null");
  if (!str3) Log("str3为null");
  if (!str4) Log("str4为null");
  if (!str1 || str1->empty()) Log("str1为null或为Empty");
}

int64_t KivBasic::GetTimeStampSecond() {
  try {
    return KivTool::TimeStampSecond();
  } catch (const std::exception& error) {
    Log("GetTimeStampSecond Error = {}", Describe(error));
    return 0;
  }
}

int64_t KivBasic::GetTimeStampMilliSecond() {
  try {
    return KivTool::TimeStampMilliSecond();
  } catch (const std::exception& error) {
    Log("GetTimeStampMilliSecond Error = {}", Describe(error));
    return 0;
  }
}

void KivBasic::GetTime() {
  Log("当前时间 = {}-{}", KivTool::YearMonthDay(), KivTool::HourMinuteSecond());
  Log("输出单位为秒的时间戳 = {}", GetTimeStampSecond());
  Log("输出单位为毫秒的时间戳= {}", GetTimeStampMilliSecond());
}

void KivBasic::MyRandom() { Log("{}", KivTool::Random(0, 2)); }

Routine KivBasic::wait(int intSceond) {
  co_await Seconds(intSceond);
  Log("3秒后执行");
  Log("随机数 = {}", KivTool::Random(0, 11));
}

Routine KivBasic::loading() {
  for (int number = 1; number <= 100; ++number) {
    Log("num = {}", number);
    if (number < 100) co_await NextFrame();
  }
}

void KivBasic::loading2() {
  for (int number = 1; number <= 100; ++number) Log("num2 = {}", number);
}

void KivBasic::CoroutineHandle() {
  for (int i = 0; i < 100; ++i) StartRoutine(wait(3));
  StartRoutine(loading());
  loading2();
}

void KivBasic::ListDicHanlde() {
  intArray = {0, 1};
  for (const int item : intArray) Log("intArray item = {}", item);
  arrayList.emplace_back(1);
  arrayList.emplace_back(std::string("2"));
  for (const std::any& item : arrayList) Log("arrayList item = {}", TextOf(item));
  list.push_back(3);
  list.push_back(4);
  for (const int item : list) Log("list item = {}", item);
  list.insert(list.begin() + std::min<size_t>(2, list.size()), 10);
  for (const int item : list) Log("list.Insert(2, 10) item = {}", item);
  if (const auto six = std::ranges::find(list, 6); six != list.end()) list.erase(six);
  for (const int item : list) Log("list.Remove(6) item = {}", item);
  Log("list.IndexOf(10) = {}", std::ranges::find(list, 10) - list.begin());
  const std::vector<int> array(list.begin(), list.end());
  for (const int item : array) Log("array item = {}", item);
  // A second run finds the keys of the first, and replaces their entries.
  ht.insert_or_assign("1", 101);
  ht.insert_or_assign("2", std::string("102"));
  dic.insert_or_assign(1, 101);
  dic.insert_or_assign(2, 102);
  ht.erase("1");
  dic.erase(1);
  ht.erase("5");
  dic.erase(5);
  Log("dic[2] = {}", dic.at(2));
  try {
    Log("dic[5] = {}", dic.at(5));
  } catch (const std::exception& error) {
    Log("ex = {}", Describe(error));
  }
  ht2.insert_or_assign("1", &test);
  dic2.insert_or_assign(1, &test);
}

void KivBasic::MultipleArrayList() {
  int intData[2][1] = {};
  intData[0][0] = 1;
  intData[1][0] = 2;
  Log("intData[0,0] = {}", intData[0][0]);
  Log("intData[1,0] = {}", intData[1][0]);
  std::vector<std::vector<int>> intData2 = {std::vector<int>(1), std::vector<int>(2)};
  intData2[0][0] = 3;
  intData2[1][0] = 4;
  Log("intData2[0][0] = {}", intData2[0][0]);
  Log("intData2[1][0] = {}", intData2[1][0]);
  std::vector<std::vector<int>> intData3 = {{5}, {6, 7}};
  Log("1-intData3[0][0] = {}", intData3[0][0]);
  Log("1-intData3[1][0] = {}", intData3[1][0]);
  intData3[0][0] = 7;
  intData3[1][0] = 8;
  Log("2-intData3[0][0] = {}", intData3[0][0]);
  Log("2-intData3[1][0] = {}", intData3[1][0]);
  [[maybe_unused]] std::vector<std::vector<std::vector<std::vector<int>>>> deep;
}

std::string KivBasic::OutPutString(const std::vector<std::any>& data) {
  try {
    std::string joined;
    for (const std::any& item : data) joined += TextOf(item);
    Log("OutPutString = {}", joined);
    return joined;
  } catch (const std::exception& error) {
    Log("ex = {}", Describe(error));
    return "";
  }
}

void KivBasic::TestMethod(const std::vector<int>& intData) {
  for ([[maybe_unused]] const int item : intData) continue;
}

void KivBasic::TestMethod2(std::initializer_list<int> intData) {
  for ([[maybe_unused]] const int item : intData) continue;
}

void KivBasic::TestMethod3(const std::vector<std::any>& intData) {
  for ([[maybe_unused]] const std::any& item : intData) continue;
}

void KivBasic::ParamsHandle() {
  TestMethod({3, 4});
  TestMethod2({3, 4});
  TestMethod3({5, std::string("a"), 7.5});
  TestMethod3({8, 9});
  OutPutString({1, 2});
  OutPutString({1, 2, 3});
  OutPutString({1, 2, std::string("a")});
}

void KivBasic::AsIsHandle() {
  if (std::dynamic_pointer_cast<Base>(mySub)) Log("转换成功");
  myBase = mySub;
}

void KivBasic::EnumHandle() {
  familyMember = FamilyMember::Father;
  switch (familyMember) {
    case FamilyMember::Father:
      Log("Dad");
      break;
    case FamilyMember::Monther:
      Log("Mon");
      break;
    case FamilyMember::Son:
      Log("Son");
      break;
  }
}

void KivBasic::TClassHandle() {
  Log("myValue_1 = {}", Value<int>().getValue(1));
  Log("myValue_2 = {}", Value<std::string>().getValue("abc"));
  Log("myValue2 = {}", Value2().getValue<int>(2));
  const Value3<int> myValue3;
  Log("myValue3_1 = {}", myValue3.getValue(0));
  Log("myValue3_2 = {}", myValue3.getValue2<std::string>("abc"));
  Log("myValue3_3 = {}", myValue3.getValue3<std::string>("abc"));
  Log("myValue3_4 = {}", myValue3.t);
}

void KivBasic::TWhere() { [[maybe_unused]] const int age = Fan<KivBasicData>().getAge<int>(100); }

void KivBasic::DelegateMethod() {
  sendMessage += [] { Log("给经理发信息"); };
  sendMessage += [] { Log("给客户发信息"); };
  sendMessage();
  buttonClick += [] { Log("按钮点击事件"); };
  buttonClick();
  ListenerList<void> made;
  made += [] { Log("按钮点击事件"); };
  made();
}

void KivBasic::ActionMethod() {
  actionSendMessage1 += [] { Log("给经理发信息"); };
  actionSendMessage1 += [] { Log("给客户发信息"); };
  actionSendMessage1();
  actionSendMessage2 += [](int num) { Log("给经理发信息数量 = {}", num); };
  actionSendMessage2 += [](int num) { Log("给客户发信息数量 = {}", num); };
  actionSendMessage2(5);
  const auto clicked = [](int num) { Log("按钮点击事件，模拟点击次数 = {}", num); };
  actionButtonClick += clicked;
  actionButtonClick(100);
  clicked(100);
}

void KivBasic::FuncMethod() {
  funcSendMessage1 += [] {
    Log("给客户发信息 0");
    return 0;
  };
  funcSendMessage1 += [] {
    Log("给经理发信息 0");
    return 0;
  };
  funcSendMessage1();
  const auto counted = [](const char* whom) {
    return [whom](std::string str) {
      Log("{}{}", whom, str);
      try {
        return ReadInteger(str);
      } catch (const std::exception& error) {
        Log("error = {}", Describe(error));
        return 0;
      }
    };
  };
  funcSendMessage2 += counted("给客户发信息次数 = ");
  funcSendMessage2 += counted("给经理发信息次数 = ");
  funcSendMessage2("123");
  const auto clicked = [](int num) {
    Log("按钮点击事件，模拟点击次数 = {}", num);
    return std::to_string(num);
  };
  funcButtonClick += clicked;
  funcButtonClick(100);
  clicked(100);
}

void KivBasic::LambdaMethod() {
  actionButtonClick1 += [] { Log("按钮点击事件"); };
  actionButtonClick1();
  static const auto inlineClick = [] { Log("按钮点击事件"); };
  inlineClick();
  const auto twoArguments = [](int intData, std::string strData) { Log("按钮点击事件{}, {}", intData, strData); };
  actionButtonClick2 += twoArguments;
  CreateButton2(actionButtonClick2);
  CreateButton2(twoArguments);
  CreateButton2(twoArguments);
  actionButtonClick3 += [](int intData, std::string strData) {
    Log("按钮点击事件{}, {}", intData, strData);
    return intData + std::stod(strData);
  };
  Log("myData = {}", CreateButton3(actionButtonClick3));
  CreateButton3([](int intData, std::string strData) {
    Log("按钮点击事件{}, {}", intData, strData);
    return 0.0;
  });
  StartRoutine(GetLocalTexture(StreamingAssetsPath("a.png"),
                               {*this, [image = myImage](const TextureRef& texture) { ShowTexture(image, texture); }}));
}

void KivBasic::CreateButton(const std::function<void()>& localButtonClick) { localButtonClick(); }
void KivBasic::ActionCreateButton(const std::function<void(int)>& myButtonClick) { myButtonClick(100); }
void KivBasic::FuncCreateButton(const std::function<std::string(int)>& myButtonClick) { myButtonClick(100); }
void KivBasic::CreateButton1(const std::function<void()>& myButtonClick) { myButtonClick(); }
void KivBasic::CreateButton2(const std::function<void(int, std::string)>& myButtonClick2) { myButtonClick2(5, "100"); }
double KivBasic::CreateButton3(const std::function<double(int, std::string)>& myButtonClick3) {
  return myButtonClick3(5, "100");
}

void KivBasic::VarMethod() {
  const MyClass made;
  const auto strData = "abc123";
  const auto intData = 1;
  Log("strData = {}", strData);
  Log("intData = {}", intData);
}

// The build knows no such condition.
void KivBasic::DefineMethod() { Log("else"); }

void KivBasic::AsyncMethod() {
  KivTool::Runner& layer = KivTool::ins();
  layer.StartRoutine(Test1_1());
  layer.StartRoutine(Test1_2());
  StartRoutine(Test2_1());
  StartRoutine(Test2_2());
  Log("testInt.Result = {}", Test1_3());
  const int first = NewTaskId(), second = NewTaskId();
  NewTaskId();
  layer.StartRoutine(TaskChain(first, second));
  StartRoutine(GetLocalTexture(StreamingAssetsPath("a.png"), {*this, [image = myImage1](const TextureRef& texture) {
                                                                ShowTexture(image, texture);
                                                              }}));
  layer.StartRoutine(
      GetLocalTexture2(StreamingAssetsPath("a.png"),
                       {*this, [image = myImage2](const TextureRef& texture) { ShowTexture(image, texture); }}));
}

Routine KivBasic::Test2_1() {
  co_await NextFrame();
  Log("try Test2_1");
}

Routine KivBasic::Test2_2() {
  co_await Seconds(2);
  Log("try Test2_2");
}

Routine KivBasic::GetLocalTexture(std::string url, TextureCallback action) {
  return LoadTexture(std::move(url), std::move(action), "GetLocalTexture error = ", false);
}

Routine KivBasic::GetLocalTexture1(std::string url, TextureCallback actionResult) {
  return LoadTexture(std::move(url), std::move(actionResult), "GetLocalTexture1 error = ", false);
}

void KivBasic::IndexMethod() {
  MyArrayList myArrayList;
  myArrayList.Set(0, 1);
  Log("myArrayList[-1] = {}", myArrayList.Get(-1));
  [[maybe_unused]] const std::vector<int> one{1};
  MyDictionary myDictionary;
  myDictionary.Set(0, 1);
  myDictionary.Set(1, 2);
  Log("myDictionary[1] = {}", myDictionary.Get(1));
  Log("myDictionary[-1] = {}", myDictionary.Get(-1));
  myDictionary.Set("3", 3);
  myDictionary.Set("0", 10);
  myDictionary.Set("99", 199);
  Log("myDictionary['3'] = {}", myDictionary.Get(std::string("3")));
  Log("myDictionary['0'] = {}", myDictionary.Get(std::string("0")));
}

bool KivBasic::OnlyNumber(const std::string& str) { return std::regex_match(str, std::regex(R"(^\d*$)")); }

bool KivBasic::OnlyNumberAndEnglishWord(const std::string& str) {
  return std::ranges::all_of(str, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

bool KivBasic::OnlyPhoneNumber(const std::string& str) { return std::regex_match(str, std::regex(R"(^\d{11}$)")); }

bool KivBasic::Only5_11Number(const std::string& str) { return std::regex_match(str, std::regex(R"(^\d{5,11}$)")); }

std::string KivBasic::ReplaceNumberToStar(const std::string& str) { return OnlyNumber(str) ? "*" : str; }

std::string KivBasic::ReplaceNumberToStar2(const std::string& str) {
  return std::regex_replace(str, std::regex(R"(\d)"), "*");
}

std::string KivBasic::ReplaceNumberAndEnglishWordToStar(const std::string& str) {
  return std::regex_replace(str, std::regex(R"(\d|[a-z])"), "*");
}

void KivBasic::RegexMethod() {
  const auto truth = [](bool value) { return value ? "True" : "False"; };
  Log("是否只是数字：OnlyNumber(\"123\") = {}", truth(OnlyNumber("123")));
  Log("是否只是数字和字母：OnlyNumberAndEnglishWord(\"123bc\") = {}", truth(OnlyNumberAndEnglishWord("123bc")));
  Log("是否为手机号：OnlyPhoneNumber(\"123\") = {}", truth(OnlyPhoneNumber("123")));
  Log("5到11位是否为数字：Only5_11Number(\"12345a7890\") = {}", truth(Only5_11Number("12345a7890")));
  Log("如果字符全是数字替换为一个*: ReplaceNumberToStar(\"ab123\") = {}", ReplaceNumberToStar("ab123"));
  Log("如果字符全是数字替换为一个*: ReplaceNumberToStar(\"123\") = {}", ReplaceNumberToStar("123"));
  Log("如果字符里有数字替换为*: ReplaceNumberToStar2(\"cd456\") = {}", ReplaceNumberToStar2("cd456"));
  Log("替换数字和字母为*: ReplaceNumberAndEnglishWordToStar(\"123c-d_e\") = {}",
      ReplaceNumberAndEnglishWordToStar("123c-d_e"));
}

std::string KivBasic::StreamingAssetsPath(std::string_view pathName) { return KivTool::StreamingAssetsPath(pathName); }

void SubSubDemoComponent::OnStart() { SubSubDemo().KivAbstractMethod(); }

void RegisterTutorial() {
  Get<Scenes>().Register("KivBasicScene", [](Builder scene) {
    const Builder position = BuildStage(scene);
    const auto images =
        position.Row("Images", {.anchor = Anchor::Top, .at = {0, -60}, .size = {1200, 240}}, {.spacing = {40, 0}});
    auto& basic = position.Add<KivBasic>(0.5f, true);
    const auto image = [&](const char* name) {
      return Handle<Image>(images.Image(name, {.size = {200, 200}}, {.art = kStockSprite}));
    };
    basic.myImage = image("myImage");
    basic.myImage1 = image("myImage1");
    basic.myImage2 = image("myImage2");
    basic.move = image("move");
    position.Child("SubSubDemo").Add<SubSubDemoComponent>();
    // Above the two buttons that ForCircleTest puts a fifth of the way up.
    const auto buttons = position.Grid("Operations", {.at = {0, 10}, .size = {2100, 560}},
                                       {.spacing = {12, 12}, .cell = {300, 70}, .columns = 6});
    for (const auto& [name, operation] : KivBasic::Operations()) {
      Node& button = InstantiatePrefab("Button", buttons);
      button.name = name;
      LabelOf(button).text = name;
      LabelOf(button).fontSize = 32;
      button.Get<Button>()->onClick.Connect(basic, [&basic, operation] { (basic.*operation)(); });
    }
  });
}

}  // namespace tumbo::demos
