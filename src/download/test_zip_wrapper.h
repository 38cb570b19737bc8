// Shows how ZipWrapper and its callbacks are used. Nothing in the module adds it.
#pragma once

#include "engine/scene/component.h"

namespace tumbo {

class Test_ZipWrapper : public Component {
 public:
  // Packs "ZIPTest/Folder" and "ZIPTest/TestFile.txt" of the engine's data folder into "zipTest.zip" there.
  static void Test_Zip(const std::string& password);
  // Unpacks "AssetBundle.zip" of that folder into "UnZip".
  static void Test_UnZip();

 protected:
  void OnStart() override { Test_UnZip(); }
};

}  // namespace tumbo
