// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/AccessibleValue.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QWidget>
#include <map>

namespace AccessibleValue {
namespace {

// Lets assistive technology read widgets of registered classes through a table keyed by class
// name. registerClass fills the table and hooks the factory into Qt; when Qt asks for an object's
// interface, the factory finds the entry and builds an Interface that refers to it. The value is
// read from the widget at each request, while notify only announces that it changed.
struct Entry {
  ValueOf valueOf;
  const char* context;
  const char* defaultName;
};

std::map<QString, Entry>& registry() {
  static std::map<QString, Entry> classes;
  return classes;
}

class Interface final : public QAccessibleWidget {
 public:
  Interface(QWidget* part, const Entry& entry)
      : QAccessibleWidget(part, QAccessible::StaticText), m_entry(entry) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return m_entry.valueOf(object());
    const QString own = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && own.isEmpty() && m_entry.defaultName)
      return QCoreApplication::translate(m_entry.context, m_entry.defaultName);
    return own;
  }

 private:
  // Stays valid because a std::map never moves its nodes: a later registration adds a node or
  // overwrites an entry in place, and none is erased.
  const Entry& m_entry;
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
  const auto it = registry().find(className);
  // A null answer tells Qt that this factory has nothing for the class, so Qt goes on looking
  // elsewhere.
  if (it == registry().end() || !object || !object->isWidgetType()) return nullptr;
  return new Interface(static_cast<QWidget*>(object), it->second);
}

}  // namespace

void registerClass(const char* className, ValueOf valueOf, const char* context, const char* defaultName) {
  // The static initialiser runs on the first call only, so the factory is installed once however
  // many classes register.
  static const bool installed = [] {
    QAccessible::installFactory(factory);
    return true;
  }();
  (void)installed;
  registry().insert_or_assign(QString::fromLatin1(className), Entry{valueOf, context, defaultName});
}

void notify(QObject* part, const QString& value) {
  if (!QAccessible::isActive()) return;
  QAccessibleValueChangeEvent event(part, value);
  QAccessible::updateAccessibility(&event);
}

}  // namespace AccessibleValue
