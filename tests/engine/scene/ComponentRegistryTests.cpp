// Registering a component type binds its field loading: every kind of field value is read from content
// through the registry, a bad value names the file, object and field path, and a component of a type
// the registry does not know is refused rather than left half-loaded.
#include "scene/ComponentRegistry.hpp"
#include "scene/World.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

enum class Lane { Left, Middle, Right };

// A plain struct with its own Fields is read as a nested JSON object, and its field names are
// added to the path, as in "limits.middle".
struct Limits {
    int low = 0;
    int high = 0;
    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("low", &Limits::low), Kiln::Field("high", &Limits::high));
    }
};

} // namespace

// A specialisation of a Kiln template cannot be declared inside the unnamed namespace, hence the
// break in it. It has to come before the code that loads a Lane.
template <>
struct Kiln::EnumNames<Lane> {
    // These are the accepted JSON spellings, and the error for an unknown one lists them in this
    // order.
    static constexpr std::pair<Lane, std::string_view> values[] = {
        {Lane::Left, "Left"}, {Lane::Middle, "Middle"}, {Lane::Right, "Right"}};
};

namespace {

// One field for each kind of value the loader reads. The defaults written here differ from the
// values loaded in the first test, so a field that was skipped would show.
class Runner : public Kiln::Component {
public:
    static constexpr std::string_view TypeName = "Runner";
    bool steerable = false;
    Lane lane = Lane::Left;
    // Eight bits hold 0 to 255, which is why 300 is refused as out of range although it is a whole
    // number.
    std::uint8_t lives = 0;
    float speed = 0;
    std::string title;
    Kiln::Vec3 offset{0, 0, 0};
    Kiln::Quat turn = Kiln::QuatIdentity;
    Kiln::Color tint;
    std::vector<int> steps;
    std::map<std::string, float> weights;
    Limits limits;
    Kiln::ObjectRef target;
    // Written in content just like target, as {"ref": id}, but it resolves to the Runner component
    // on that object rather than to the object.
    Kiln::Ref<Runner> leader;

    // Ties each JSON key to its member. A key that is not listed is an unknown field, so a new
    // member can be loaded only once it is added here.
    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("steerable", &Runner::steerable),
                               Kiln::Field("lane", &Runner::lane), Kiln::Field("lives", &Runner::lives),
                               Kiln::Field("speed", &Runner::speed), Kiln::Field("title", &Runner::title),
                               Kiln::Field("offset", &Runner::offset), Kiln::Field("turn", &Runner::turn),
                               Kiln::Field("tint", &Runner::tint), Kiln::Field("steps", &Runner::steps),
                               Kiln::Field("weights", &Runner::weights),
                               Kiln::Field("limits", &Runner::limits), Kiln::Field("target", &Runner::target),
                               Kiln::Field("leader", &Runner::leader));
    }
};

// It describes its fields just as Runner does, so the one thing it lacks for loading is the
// registration.
class Unregistered : public Kiln::Component {
public:
    int count = 0;
    static auto Fields() { return Kiln::FieldList(Kiln::Field("count", &Unregistered::count)); }
};

// Resolves references from a map that the test fills. An id that is not in it gives null, which
// the loader reports as a dangling reference.
class ObjectsById : public Kiln::FieldLoadContext {
public:
    // The transparent std::less<> lets find take a string_view without building a std::string
    // first.
    std::map<std::string, Kiln::SceneObject*, std::less<>> objects;
    Kiln::SceneObject* FindObject(std::string_view id) override {
        const auto it = objects.find(id);
        return it == objects.end() ? nullptr : it->second;
    }
    Kiln::SceneObject* LoadTemplate(std::string_view) override { return nullptr; }
    std::shared_ptr<void> LoadAsset(std::string_view, std::type_index) override { return nullptr; }
};

class ComponentRegistryTest : public testing::Test {
protected:
    // Only Runner is registered. The file and object names are fixed text for the messages and are
    // not taken from the component being loaded.
    ComponentRegistryTest() {
        registry.Register<Runner>();
        context.file = "level.json";
        context.object = "runner";
    }
    Runner& Load(const char* fields) {
        // Each call loads into a new object, so values left by a failed load cannot reach the next
        // case.
        auto& runner = world.CreateObject("runner").AddComponent<Runner>();
        context.field.clear(); // a failed load leaves the path where it failed, as the caller gives up
        registry.LoadFields(runner, Kiln::Json::parse(fields), context);
        return runner;
    }

    Kiln::World world{1};
    Kiln::ComponentRegistry registry;
    ObjectsById context;
};

TEST_F(ComponentRegistryTest, ReadsEveryKindOfFieldValue) {
    Kiln::SceneObject& other = world.CreateObject("other");
    Runner& otherRunner = other.AddComponent<Runner>();
    // The id has to be known before Load, because references are resolved while the fields are
    // read.
    context.objects["other"] = &other;
    const Runner& runner = Load(R"({"steerable": true, "lane": "Right", "lives": 3, "speed": 2.5,
        "title": "Fast", "offset": [1, 2, 3], "turn": [0, 90, 0], "tint": "#FF000080", "steps": [4, 5],
        "weights": {"a": 0.5}, "limits": {"low": -1, "high": 7}, "target": {"ref": "other"},
        "leader": {"ref": "other"}})");
    EXPECT_TRUE(runner.steerable);
    EXPECT_EQ(runner.lane, Lane::Right);
    EXPECT_EQ(runner.lives, 3);
    EXPECT_FLOAT_EQ(runner.speed, 2.5f);
    EXPECT_EQ(runner.title, "Fast");
    EXPECT_EQ(runner.offset, Kiln::Vec3(1, 2, 3));
    // Three Euler angles in degrees become a quaternion; [0, 90, 0] is one turn of 90 degrees.
    EXPECT_NEAR(glm::angle(runner.turn), glm::radians(90.0f), 1e-5f);
    // Hexadecimal 80 is 128, so alpha is 128 / 255, about 0.502; writing the division here allows
    // an exact comparison.
    EXPECT_EQ(runner.tint, Kiln::Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(runner.steps, (std::vector<int>{4, 5}));
    EXPECT_EQ(runner.weights.at("a"), 0.5f);
    EXPECT_EQ(runner.limits.low, -1);
    EXPECT_EQ(runner.limits.high, 7);
    EXPECT_EQ(runner.target.Get(), &other);
    // The reference names the object "other", and the result is the Runner found on it.
    EXPECT_EQ(runner.leader.Get(), &otherRunner);
}

// The message holds only the part from the word "field" onwards; the check adds the file and
// object in front.
struct BadValue {
    const char* fields;
    const char* message;
};

TEST_F(ComponentRegistryTest, ABadValueNamesTheFileObjectAndFieldPath) {
    // The path leads to the exact value at fault: in [1, "two"] the second element is bad, so it
    // reads steps[1], and a map entry reads weights.a. When the container itself has the wrong
    // type, as in "steps": 1, the path stops at the field.
    const BadValue cases[] = {
        {R"({"steerable": 1})", R"(field "steerable": expected true or false)"},
        {R"({"lane": "Up"})", R"(field "lane": expected one of Left, Middle, Right, got "Up")"},
        {R"({"lives": 1.5})", R"(field "lives": expected a whole number, got 1.5)"},
        {R"({"lives": 300})", R"(field "lives": number out of range: 300)"},
        {R"({"speed": "fast"})", R"(field "speed": expected a number, got "fast")"},
        {R"({"title": 3})", R"(field "title": expected a string, got 3)"},
        {R"({"offset": [1, 2]})", R"(field "offset": expected an array of 3 numbers, got [1,2])"},
        {R"({"tint": "#GG0000"})",
         R"(field "tint": expected a colour "#RRGGBB" or "#RRGGBBAA", got "#GG0000")"},
        {R"({"steps": [1, "two"]})", R"(field "steps[1]": expected a whole number, got "two")"},
        {R"({"steps": 1})", R"(field "steps": expected an array, got 1)"},
        {R"({"weights": {"a": true}})", R"(field "weights.a": expected a number, got true)"},
        {R"({"weights": []})", R"(field "weights": expected an object, got [])"},
        {R"({"limits": {"middle": 1}})", R"(field "limits.middle": unknown field)"},
        {R"({"target": {"ref": "nobody"}})", R"(field "target": dangling reference to "nobody")"},
        {R"({"pace": 1})", R"(field "pace": unknown field)"},
    };
    for (const BadValue& bad : cases) {
        try {
            Load(bad.fields);
            // ADD_FAILURE records the problem and goes on, so one accepted value does not hide the
            // cases after it.
            ADD_FAILURE() << bad.fields << " was accepted";
        } catch (const Kiln::ContentError& error) {
            // Having a std::string on one side makes this compare the text rather than two
            // pointers, and the whole message has to match.
            EXPECT_EQ(error.what(), std::string(R"(level.json: object "runner", )") + bad.message)
                << bad.fields;
        }
    }
}

TEST_F(ComponentRegistryTest, RefusesToLoadAComponentOfATypeItDoesNotKnow) {
    // The world accepts a component of any type; only loading its fields asks the registry.
    auto& component = world.CreateObject("stranger").AddComponent<Unregistered>();
    EXPECT_EQ(registry.Find("Unregistered"), nullptr);
    try {
        registry.LoadFields(component, Kiln::Json::parse(R"({"count": 2})"), context);
        ADD_FAILURE() << "an unregistered type was loaded";
    } catch (const Kiln::ContentError& error) {
        // The object is called "runner" although the component sits on "stranger", because the
        // name comes from the context. No field path appears, since no field was reached.
        EXPECT_EQ(
            error.what(),
            std::string(
                R"(level.json: object "runner": component type "Unregistered" is not registered for content)"));
    }
    // Still 0 rather than 2: the refusal comes before any field is written.
    EXPECT_EQ(component.count, 0);
}

} // namespace
