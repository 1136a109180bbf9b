#pragma once
// Managers of the player's data models: singleton behaviours that the return to the title
// destroys first, last registered first.
#include <vector>

#include "client/core/app/zel_singleton.h"

namespace Ludra {

class IDataModelManager {
 public:
  virtual ~IDataModelManager() = default;
  virtual void DestroyInstance() = 0;
};

// The list the data manager keeps of its data-model managers.
class DataModelManagerList {
 public:
  static std::vector<IDataModelManager*>& DataModelManagers();
  // Calls DestroyInstance on every listed manager from the last to the first, then empties
  // the list.
  static void ClearDataModelManagers();
};

template <class T>
class DataModelManagerBase : public Zel::Common::Zel_SingletonBehaviour<T>, public IDataModelManager {
 public:
  // Destroys this manager (never making one: the registered instance may already be gone).
  void DestroyInstance() override {
    std::erase(DataModelManagerList::DataModelManagers(), static_cast<IDataModelManager*>(this));
    this->DestroyHost();
  }

 protected:
  void OnInitialize() override { DataModelManagerList::DataModelManagers().push_back(this); }
  // A manager destroyed some other way leaves the list too.
  void OnFinalize() override { std::erase(DataModelManagerList::DataModelManagers(), static_cast<IDataModelManager*>(this)); }
};

}  // namespace Ludra
