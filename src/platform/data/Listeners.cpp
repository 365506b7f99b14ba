/*
 * Keeps an ordered list of calls and reads such lists from data files. Decoding checks each
 * entry's keys, component type, method and argument while the file is read, then returns a decoder
 * that finds the target components once the objects are built. Invoke runs plain and bound calls
 * from the same list, and one bad entry refuses the whole list.
 */
#include "platform/data/Listeners.h"

#include <utility>

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Component.h"

namespace platform {

void Listeners::Add(std::function<void()> call) {
    // Empty functions are dropped here, since Invoke tells the two kinds of entry apart by whether
    // plain is set.
    if (call) calls_.push_back({Ref<Component>(), {}, std::move(call)});
}

void Listeners::AddBound(Ref<Component> target, BoundCall call) {
    if (call) calls_.push_back({std::move(target), std::move(call), {}});
}

void Listeners::Clear() { calls_.clear(); }

void Listeners::Invoke() const {
    // Looping over calls_ itself would break if a call ran Add or Clear, which can free the entry
    // being run. With the copy, calls added during a run wait for the next Invoke, and calls
    // cleared during it still run this once.
    const std::vector<Entry> calls = calls_;  // a call may change the list
    for (const Entry& entry : calls) {
        if (entry.plain) {
            entry.plain();
        } else if (Component* target = entry.target.Get()) {
            // The target is looked up just before its own call, so a component destroyed by an
            // earlier call in the same run is skipped.
            entry.bound(*target);
        }
    }
}

namespace {

// Accepts everything because the entry names its component type; a null filter would mark the slot
// as an object reference.
bool AnyComponent(const Component&) { return true; }

struct BoundEntry {
    std::shared_ptr<const ReferenceSlot> target;
    Decoder<MethodCall> call;
};

std::optional<BoundEntry> DecodeEntry(const DataNode& entry, DecodeContext& context) {
    if (!entry.IsObject()) {
        context.Fail(entry, "expected {\"object\", \"component\", \"method\", \"argument\"}");
        return std::nullopt;
    }
    for (const std::string& key : entry.Keys())
        if (key != "object" && key != "component" && key != "method" && key != "argument") {
            context.Fail(*entry.Member(key), "unknown key \"" + key + "\"");
            return std::nullopt;
        }
    // Checked before the members are dereferenced below; "argument" is left out because only some
    // methods take one.
    for (const char* key : {"object", "component", "method"})
        if (!entry.Member(key)) {
            context.Fail(entry, std::string("missing \"") + key + "\"");
            return std::nullopt;
        }
    const DataNode componentNode = *entry.Member("component");
    const DataNode methodNode = *entry.Member("method");
    const ComponentType* type = ComponentRegistry::Instance().Find(componentNode.AsString());
    if (!componentNode.IsString() || !type) {
        context.Fail(componentNode, "unknown component type");
        return std::nullopt;
    }
    const MethodInfo* method = methodNode.IsString() ? type->FindMethod(methodNode.AsString()) : nullptr;
    if (!method) {
        context.Fail(methodNode, "\"" + type->Name() + "\" has no method of that name");
        return std::nullopt;
    }
    const std::optional<DataNode> argument = entry.Member("argument");
    // Only a method with a non-empty argumentType demands an argument, and the message names the
    // type wanted.
    if (!method->argumentType.empty() && !argument) {
        context.Fail(entry, "missing \"argument\" (" + method->argumentType + ")");
        return std::nullopt;
    }
    BoundEntry bound;
    bound.target = context.Refer(*entry.Member("object"), componentNode, &AnyComponent);
    if (!bound.target) return std::nullopt;
    // The argument is decoded now, so a bad one refuses the file at load and not when the call is
    // first invoked.
    bound.call = method->bind(argument, context);
    if (!bound.call) return std::nullopt;
    return bound;
}

}  // namespace

Decoder<Listeners> FieldCodec<Listeners>::Decode(const DataNode& node, DecodeContext& context) {
    if (!node.IsArray()) {
        context.Fail(node, "expected an array of listeners");
        return {};
    }
    std::vector<BoundEntry> entries;
    for (std::size_t i = 0; i < node.Size(); ++i) {
        std::optional<BoundEntry> entry = DecodeEntry(node.At(i), context);
        if (!entry) return {};
        entries.push_back(std::move(*entry));
    }
    // Each run of the decoder fills a new Listeners, so every build from the same file binds to
    // the components its own resolver finds.
    return [entries = std::move(entries)](const Resolver& resolver) {
        Listeners listeners;
        for (const BoundEntry& entry : entries)
            listeners.AddBound(Ref<Component>(resolver.ComponentOf(*entry.target)), entry.call(resolver));
        return listeners;
    };
}

}  // namespace platform
